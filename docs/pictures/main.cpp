#include "helppictures.h"
#include "layerpicture.h"
#include "ui/app/startup.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/shellstyle.h"
#include "ui/shell/tmainform.h"
#include "windowpictures.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using namespace tessaly;

// The preview's state in the pictures: by day, with the door half open, the treasure box
// open and the letters and the bubble shown, so that most parts are in view.
constexpr PreviewState ShownState{false, DoorState::HalfOpen, true, false, true};

// The pictures of one language, into its help folder; the English main window also as
// the screenshot.
void WriteLanguagePictures(Desktop& desktop, SettingsStore& settings, const QString& programFile,
                           const QString& languageFolder, const QString& screenshot) {
    const QString code = QDir(languageFolder).dirName();
    settings.WriteString(LanguageSettingName, code);
    const std::unique_ptr<TMainForm> form = CreateMainForm(desktop, settings, programFile);
    if (!form) {
        throw std::runtime_error("the main window cannot be made in " + code.toStdString());
    }
    if (code == QStringLiteral("en")) {
        pictures::WritePicture(pictures::MainWindow(*form), screenshot);
    }
    pictures::WritePicture(pictures::NumberedMainWindow(*form),
                           languageFolder + QStringLiteral("/main-window.png"));
    pictures::WritePicture(pictures::PreviewWindow(*form, desktop, ShownState),
                           languageFolder + QStringLiteral("/preview.png"));
}

} // namespace

// tessaly_pictures PROGRAM_FOLDER HELP_FOLDER SCREENSHOT: the help pages' pictures, from
// the program whose data files lie in PROGRAM_FOLDER, into each language folder of
// HELP_FOLDER (the picture of a part and its mask into HELP_FOLDER itself), and the
// English main window into the file SCREENSHOT. Settings are kept in a private folder.
int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: tessaly_pictures PROGRAM_FOLDER HELP_FOLDER SCREENSHOT\n", stderr);
        return 2;
    }
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QApplication application(argc, argv);
    QApplication::setStyle(new ShellStyle);
    try {
        QtDesktop desktop;
        SettingsStore settings;
        const QString programFile = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/tessaly");
        const QDir help(QString::fromLocal8Bit(argv[2]));
        for (const QString& code : help.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            WriteLanguagePictures(desktop, settings, programFile, help.filePath(code),
                                  QString::fromLocal8Bit(argv[3]));
        }
        pictures::WritePicture(pictures::LayerPicture(Slot::Bubble, ShownState),
                               help.filePath(QStringLiteral("part-mask-result.png")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaly_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
