#include "support/scratchfolder.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Window tests run on Qt's offscreen platform, with settings in a private folder so that
// no test touches the real user's settings, and a home folder of the process's own: the
// tests run in parallel processes, and one that clears its data folder (kept pictures)
// must not take it from under another.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    tessaly::test::ScratchFolder home;
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    tessaly::test::ScratchFolder settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsFolder.Path()));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
