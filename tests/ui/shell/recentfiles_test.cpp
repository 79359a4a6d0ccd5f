/*
 * Tests the File menu's list of recent room packages on a main form over a scratch folder, whose
 * desktop answers file dialogs from a queue and records the boxes and choices shown. Listed
 * refreshes the menu through UpdateItems and reads each item's path back; Rooms builds the
 * expected list from file numbers, newest first. The list is kept in the settings, so a fresh
 * RecentFiles on them reads what the menu shows.
 */
#include "core/i18n/languagelines.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/recentfiles.h"
#include "ui/shell/roomtextfield.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <sys/stat.h>

namespace tessaly {
namespace {

class RecentFilesTest : public test::ScratchMainFormTest {
  protected:
    QString Chosen(int n) const { return QString::fromStdString(files.File(Name(n))); }
    static std::string Name(int n) { return "room" + std::to_string(n) + ".pac"; }
    QStringList Listed() const {
        form->UpdateItems(CommandMenu::File);
        QStringList paths;
        for (const QAction* item : form->Item(Command::RecentFiles)->menu()->actions()) {
            // section(' ', 1) keeps all of the text after the first space, so spaces within a path
            // survive.
            paths << item->text().section(QLatin1Char(' '), 1);
        }
        return paths;
    }
    QStringList Rooms(std::initializer_list<int> numbers) const {
        QStringList paths;
        for (int n : numbers) {
            paths << Chosen(n);
        }
        return paths;
    }

    test::ScratchFolder files;
};

// Saved and opened packages come first, once each, the last eight; an entry opens its
// package after the question about changes; a file that is gone is reported and dropped.
TEST_F(RecentFilesTest, LastEightNewestFirstAndMissingFilesDropped) {
    ASSERT_TRUE(form);
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(form->Item(Command::RecentFiles)->menu()->isEnabled());
    // Nine saves, room0 to room8; only eight are kept, so room0 falls off.
    for (int n = 0; n < 9; ++n) {
        desktop.fileAnswers.push_back(Chosen(n));
        form->Item(Command::SaveRoomFile)->trigger();
    }
    EXPECT_EQ(Listed(), Rooms({8, 7, 6, 5, 4, 3, 2, 1}));
    desktop.fileAnswers.push_back(Chosen(3));
    // Opening room3 moves it to the front and leaves no second entry for it.
    form->Item(Command::OpenRoomFile)->trigger();
    EXPECT_EQ(Listed(), Rooms({3, 8, 7, 6, 5, 4, 2, 1}));

    form->RoomName->SetRoomText("Changed");
    // Choice 1 of the question about unsaved changes discards them.
    desktop.unscriptedChoice = 1; // discard the changes
    // Index 2 of {3, 8, 7, ...} is room7.
    form->Item(Command::RecentFiles)->menu()->actions()[2]->trigger();
    EXPECT_EQ(desktop.choices.size(), 1u);
    EXPECT_EQ(form->Document->FilePath(), Chosen(7));
    EXPECT_EQ(Listed(), Rooms({7, 3, 8, 6, 5, 4, 2, 1}));

    std::filesystem::remove(files.File(Name(5)));
    // Index 4 of {7, 3, 8, 6, 5, ...} is room5, which was just deleted.
    form->Item(Command::RecentFiles)->menu()->actions()[4]->trigger();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text.toStdString(),
              FillLine(std::string(MessageLine::RecentFileMissing.fallback), files.File(Name(5))));
    EXPECT_EQ(form->Document->FilePath(), Chosen(7));
    EXPECT_EQ(Listed(), Rooms({7, 3, 8, 6, 4, 2, 1}));
    EXPECT_EQ(RecentFiles(settings).Paths(), Listed()); // kept in the settings
}

// Entries that are no package are reported with their name; "&" shows in the menu and a
// long path is shortened there, whole in the item's tooltip.
TEST_F(RecentFilesTest, EntriesNameTheirFileAndShowAsTheyAre) {
    ASSERT_TRUE(form);
    const std::string fifo = files.File("pipe.pac");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO, a folder and a device: none is a package, and each must give one box naming its
    // path.
    for (const std::string& path : {fifo, files.Path(), std::string("/dev/zero")}) {
        desktop.boxes.clear();
        RecentFiles(settings).Add(QString::fromStdString(path));
        // Rebuilds the menu after the entry was added through the settings alone.
        Listed();
        form->Item(Command::RecentFiles)->menu()->actions()[0]->trigger();
        ASSERT_EQ(desktop.boxes.size(), 1u) << path;
        EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromStdString(path))) << path;
    }
    const QString amp = QString::fromStdString(files.File("a&b.pac"));
    const QString deep = QString::fromStdString(files.Path()) + "/" + QString(10000, 'd') + ".pac";
    RecentFiles(settings).Add(amp);
    RecentFiles(settings).Add(deep);
    Listed();
    const QList<QAction*> items = form->Item(Command::RecentFiles)->menu()->actions();
    // The deep path, added last, is item 0, shortened in the menu.
    EXPECT_LT(items[0]->text().size(), 100);
    EXPECT_EQ(items[0]->toolTip(), deep);
    // "&" is doubled in the menu text so that it is not read as an access key.
    EXPECT_TRUE(items[1]->text().endsWith(QStringLiteral("a&&b.pac")));
    EXPECT_EQ(items[1]->toolTip(), amp);
}

} // namespace
} // namespace tessaly
