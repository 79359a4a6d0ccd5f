/*
 * Exercises the Open and Save As commands for room packages through a running main form whose
 * dialogs are scripted. Each helper pushes a file answer onto the fixture's desktop before
 * triggering the command, and every box shown is recorded there for checking. WindowState takes a
 * snapshot of the three texts and all slot pictures, so a failed open can be shown to leave the
 * window unchanged. The tests cover round trips, padding, damaged packages, unopenable files,
 * failed saves that keep the old package, odd save targets, files planted under the scratch file's
 * name, and the 127-byte text limit.
 */
#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "support/hostile.h"
#include "support/packagebytes.h"
#include "ui/shell/roomtextfield.h"
#include "ui/support/mainformfixture.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

class PackageCommandTest : public test::ScratchMainFormTest {
  protected:
    // These tests change the window and open packages over it: the changes are dropped.
    PackageCommandTest() { desktop.unscriptedChoice = 1; }
    QString Chosen(const std::string& name) const {
        return QString::fromStdString(files.File(name));
    }
    void Open(const std::string& name) {
        desktop.fileAnswers.push_back(Chosen(name));
        form->Item(Command::OpenRoomFile)->trigger();
    }
    void SaveAs(const std::string& name) {
        desktop.fileAnswers.push_back(Chosen(name));
        form->Item(Command::SaveRoomFile)->trigger();
    }
    // Any file left in the temporary folder means a scratch file outlived an Open or Save As.
    bool ScratchLeft() const { return !TempEmpty(); }

    // What the window shows: the three texts and the forty pictures.
    struct Shown {
        std::string name, comment, copyright;
        std::vector<SlotPicture> pictures;
        bool operator==(const Shown&) const = default;
    };
    // Reads the three fields' bytes and every slot's picture in slot order, so two snapshots
    // compare equal only if nothing shown changed.
    Shown WindowState() const {
        Shown shown{
            form->RoomName->RoomText(), form->Comment->RoomText(), form->Copyright->RoomText(), {}};
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            shown.pictures.push_back(form->SlotPictureOf(slot));
        }
        return shown;
    }
    // One text and one mask pixel change, so a snapshot taken after this differs from the built-in
    // room and from any opened package.
    void ChangeWindow() {
        form->RoomName->SetRoomText("Changed");
        SlotPicture picture = BuiltInPicture(MaskOf(Slot::Room));
        picture.Set(0, 0, 1);
        SetPicture(MaskOf(Slot::Room), picture);
    }
    QString LastBoxText() const {
        return desktop.boxes.empty() ? QString() : desktop.boxes.back().text;
    }
    // Line 8 with the file and the reason below it.
    QString CannotOpenText(const std::string& path, const char* reason) const {
        return QString::fromStdString(form->MessageTexts.Line(MessageLine::CannotOpenFile) + "\n" +
                                      path + ": " + reason + ".");
    }
    // A package that cannot be written, named, with the reason.
    static QString CannotWriteText(const std::string& path, const char* reason) {
        return QString::fromStdString("The file " + path + " cannot be written: " + reason + ".");
    }

    test::ScratchFolder files;
};

TEST_F(PackageCommandTest, SaveAndOpenGiveBackTextsAndPictures) {
    ASSERT_TRUE(form);
    // 127 bytes is the most a field keeps; 128 is refused by the overlong-text test below.
    form->RoomName->SetRoomText(std::string(127, 'r'));
    form->Comment->SetRoomText("first line\r\nsecond line");
    form->Copyright->SetRoomText("(c) 2026");
    SlotPicture door = BuiltInPicture(Slot::DoorClose);
    door.Set(3, 4, 200);
    SetPicture(Slot::DoorClose, door);
    const Shown saved = WindowState();
    SaveAs("room.pac");
    // Both commands pass through a scratch file, which must be gone once each finishes.
    EXPECT_FALSE(ScratchLeft());
    ChangeWindow();
    Open("room.pac");
    EXPECT_FALSE(ScratchLeft());
    EXPECT_EQ(WindowState(), saved);
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(PackageCommandTest, BuiltInRoomSavesToTheKnownBytes) {
    ASSERT_TRUE(form);
    SaveAs("room.pac");
    EXPECT_EQ(ReadWholeFile(files.File("room.pac")), test::BuiltInPackage());
}

// A room smaller than a package's minimum is saved padded to exactly 200000 bytes, so
// it opens again; one byte less is too short.
TEST_F(PackageCommandTest, SmallRoomsArePaddedAndOneByteLessIsTooShort) {
    ASSERT_TRUE(form);
    // A 100 by 100 8-bit room picture makes a package smaller than the minimum, which the save
    // pads.
    SetPicture(Slot::Room, SlotPicture::Blank(100, 100, 8, BuiltInPicture(Slot::Room).colourTable));
    SaveAs("small.pac");
    Bytes bytes = ReadWholeFile(files.File("small.pac"));
    ASSERT_EQ(bytes.size(), 200000u);
    // Dropping the last padding byte leaves a file one byte short of the minimum.
    bytes.resize(199999);
    WriteWholeFile(files.File("199999.pac"), bytes);

    ChangeWindow();
    const Shown before = WindowState();
    Open("199999.pac");
    EXPECT_EQ(LastBoxText(),
              QString::fromStdString(form->MessageTexts.Line(MessageLine::PackageTooShort)));
    EXPECT_EQ(WindowState(), before);
    // The padded file opens without a new box, so the count stays at the one box from the short
    // file.
    Open("small.pac");
    EXPECT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(form->SlotPictureOf(Slot::Room).width, 100);
}

TEST_F(PackageCommandTest, MalformedPackageLeavesTheWindowAsItWas) {
    ASSERT_TRUE(form);
    const Bytes good = test::BuiltInPackage({"Other room", "", ""});
    const auto at = test::BitmapOffsets(good);
    // Each case damages a copy of a valid package at offsets taken from its own bitmap table:
    // truncating mid-entry, forging a size field of 0x7FFFFFFF or 0, dropping the tail so fewer
    // than forty entries remain, or breaking the last entry's signature.
    const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
        {"truncated mid-entry", [&](Bytes& b) { b.resize(at[MaskOf(Slot::TBox)] + 10); }},
        {"size field huge", [&](Bytes& b) { PutU32(b, at[Slot::TBox] + 2, 0x7FFFFFFF); }},
        {"size field zero", [&](Bytes& b) { PutU32(b, at[Slot::TBox] + 2, 0); }},
        {"fewer than forty entries", [&](Bytes& b) { b.resize(at[MaskOf(Slot::DoorNight)] - 4); }},
        {"last entry not a bitmap", [&](Bytes& b) { b[at[MaskOf(Slot::DoorNight)] + 1] = 'Q'; }},
    };
    ChangeWindow();
    const Shown before = WindowState();
    for (const auto& [name, damage] : cases) {
        // Every case starts again from the undamaged bytes, so the damage does not accumulate.
        Bytes bytes = good;
        damage(bytes);
        WriteWholeFile(files.File("bad.pac"), bytes);
        desktop.boxes.clear();
        Open("bad.pac");
        ASSERT_EQ(desktop.boxes.size(), 1u) << name;
        EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error")) << name;
        EXPECT_EQ(WindowState(), before) << name;
        EXPECT_FALSE(ScratchLeft()) << name;
    }
}

TEST_F(PackageCommandTest, FileThatCannotBeOpenedGivesItsMessage) {
    ASSERT_TRUE(form);
    Open("missing.pac");
    EXPECT_EQ(LastBoxText(), CannotOpenText(files.File("missing.pac"), "no such file or folder"));
    ::mkdir(files.File("folder.pac").c_str(), 0755);
    Open("folder.pac");
    EXPECT_EQ(LastBoxText(), CannotOpenText(files.File("folder.pac"), "it is a folder"));
    // A cancelled dialog gives no file, shows nothing, and leaves the count at the two earlier
    // boxes.
    desktop.fileAnswers.push_back(std::nullopt);
    form->Item(Command::OpenRoomFile)->trigger();
    EXPECT_EQ(desktop.boxes.size(), 2u);
}

TEST_F(PackageCommandTest, FailedSaveKeepsTheOldPackageByteForByte) {
    ASSERT_TRUE(form);
    const Bytes old = test::BuiltInPackage({"old", "", ""});
    WriteWholeFile(files.File("room.pac"), old);
    ChangeWindow();
    // Pointing TEMP at a folder that does not exist makes the scratch write fail before the target
    // is touched.
    qputenv("TEMP", "/nonexistent/scratch"); // encoding the first slot fails
    SaveAs("room.pac");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(ReadWholeFile(files.File("room.pac")), old);
    // Only room.pac remains in the folder, so the failed save leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.Path()), {}), 1);
}

// Save As to each kind of target: a read-only package is refused, named with the reason,
// and kept, a link is written through, a name of 255 bytes works, a full disk and a
// read-only file system keep the old package. No temporary file stays beside any of them.
TEST_F(PackageCommandTest, SaveTargets) {
    ASSERT_TRUE(form);
    const Bytes old = test::BuiltInPackage({"old", "", ""});
    // 251 n's plus ".pac" make a 255-byte name, which must save. Adding "long" makes 259 bytes,
    // which is refused.
    const std::string longName(251, 'n');
    test::SmallDisk disk(300);
    test::SmallDisk readOnlyDisk(300);
    struct Case {
        const char* name;
        std::string target;  // what the dialog gives
        std::string written; // the file the package lands in; "" when refused
        const char* reason = "";
    };
    std::vector<Case> cases = {
        {"read-only", files.File("readonly.pac"), "", "permission denied"},
        {"link", files.File("link.pac"), files.File("linked.pac")},
        {"long name", files.File(longName + ".pac"), files.File(longName + ".pac")},
        {"name too long", files.File(longName + "long.pac"), "", "the name is too long"},
    };
    WriteWholeFile(files.File("readonly.pac"), old);
    ::chmod(files.File("readonly.pac").c_str(), 0444);
    WriteWholeFile(files.File("linked.pac"), old);
    ASSERT_EQ(::symlink("linked.pac", files.File("link.pac").c_str()), 0);
    // The small disks may not mount, so their cases are added only when they did.
    if (disk.Mounted()) {
        WriteWholeFile(disk.File("full.pac"), old);
        cases.push_back({"full disk", disk.File("full.pac"), "", "no space left on the disk"});
    }
    if (readOnlyDisk.Mounted()) {
        WriteWholeFile(readOnlyDisk.File("ro.pac"), old);
        // The old package is written before this, since the disk takes no writes once made
        // read-only.
        ASSERT_TRUE(readOnlyDisk.MakeReadOnly());
        cases.push_back(
            {"read-only disk", readOnlyDisk.File("ro.pac"), "", "the file system is read-only"});
    }
    form->RoomName->SetRoomText("new");
    for (const Case& c : cases) {
        desktop.boxes.clear();
        desktop.fileAnswers.push_back(QString::fromStdString(c.target));
        form->Item(Command::SaveRoomFile)->trigger();
        // Refused cases must name the target with its reason and leave its old bytes. A target
        // that no longer exists passes, because old is then compared with itself.
        if (c.written.empty()) {
            EXPECT_EQ(LastBoxText(), CannotWriteText(c.target, c.reason)) << c.name;
            std::error_code none;
            EXPECT_EQ(std::filesystem::exists(c.target, none) ? ReadWholeFile(c.target) : old, old)
                << c.name;
        } else {
            EXPECT_TRUE(desktop.boxes.empty()) << c.name;
            // Written cases decode the file actually reached, which for the link is linked.pac.
            EXPECT_EQ(DecodePackageTexts(ReadWholeFile(c.written)).name, "new") << c.name;
        }
    }
    // The save must write through the link, not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(files.File("link.pac")));
    EXPECT_TRUE(test::HiddenNamesIn(files.Path()).empty());
    EXPECT_TRUE(!disk.Mounted() || test::HiddenNamesIn(disk.Path()).empty());
}

// "TEMP" names a folder open to all that holds a FIFO or someone else's file under the
// scratch file's name: Open and Save As go on as ever and leave the planted file alone.
TEST_F(PackageCommandTest, PlantedScratchFilesAreNeitherUsedNorTouched) {
    ASSERT_TRUE(form);
    ::chmod(temp.Path().c_str(), 01777);
    // The plant takes the scratch file's name, so it sits exactly where the scratch file would go.
    const std::string planted = temp.File("qelbtmp.bmp");
    const std::pair<const char*, std::function<void()>> plants[] = {
        {"FIFO", [&] { ::mkfifo(planted.c_str(), 0666); }},
        {"someone else's file",
         [&] {
             WriteWholeFile(planted, Bytes{'x'});
             ::chmod(planted.c_str(), 0666);
             // Changing the owner needs administrator rights. Without them, the file stays the
             // tester's own but is still writable by all.
             if (test::RunAsAdministrator()) {
                 EXPECT_EQ(::chown(planted.c_str(), test::NobodyId, test::NobodyId), 0);
             }
         }},
    };
    for (const auto& [name, plant] : plants) {
        ::unlink(planted.c_str());
        plant();
        // The planted entry's size, owner and mode are recorded here and must all match after both
        // commands.
        struct stat before {};
        ::lstat(planted.c_str(), &before);
        form->RoomName->SetRoomText(name);
        SaveAs("room.pac");
        ChangeWindow();
        Open("room.pac");
        EXPECT_EQ(form->RoomName->RoomText(), name);
        EXPECT_TRUE(desktop.boxes.empty()) << name;
        struct stat after {};
        ::lstat(planted.c_str(), &after);
        EXPECT_EQ(after.st_size, before.st_size) << name;
        EXPECT_EQ(after.st_uid, before.st_uid) << name;
        EXPECT_EQ(after.st_mode, before.st_mode) << name;
    }
}

// A bitmap the reader refuses is named by its slot.
TEST_F(PackageCommandTest, ARefusedBitmapNamesItsSlot) {
    ASSERT_TRUE(form);
    Bytes bytes = test::BuiltInPackage();
    // Overwriting the first byte of the DoorOpen bitmap breaks its signature, and the message
    // names the slot by number and name.
    bytes[test::BitmapOffsets(bytes)[Slot::DoorOpen]] = 'X';
    WriteWholeFile(files.File("bad.pac"), bytes);
    Open("bad.pac");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("Slot 7 (DoorOpenImage): Invalid bitmap: no \"BM\" signature."));
}

TEST_F(PackageCommandTest, OverlongTextIsRefusedBeforeAnythingIsWritten) {
    ASSERT_TRUE(form);
    form->Comment->SetRoomText(std::string(128, 'x'));
    SaveAs("room.pac");
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].text.contains(QStringLiteral("128 bytes")));
    EXPECT_FALSE(std::filesystem::exists(files.File("room.pac")));
}

TEST_F(PackageCommandTest, MissingTemplateGivesTheOpenMessageNamingIt) {
    ASSERT_TRUE(form);
    // Save As reads this template from the program folder, so its absence gets the open message
    // with the template's path.
    program.Remove("QelbHead.dat");
    SaveAs("room.pac");
    EXPECT_EQ(LastBoxText(),
              CannotOpenText(program.Path() + "/QelbHead.dat", "no such file or folder"));
    EXPECT_FALSE(std::filesystem::exists(files.File("room.pac")));
}

TEST_F(PackageCommandTest, SaveToAFolderThatDoesNotExistSaysItCannotBeWritten) {
    ASSERT_TRUE(form);
    SaveAs("no/such/room.pac");
    EXPECT_EQ(LastBoxText(),
              CannotWriteText(files.File("no/such/room.pac"), "no such file or folder"));
    EXPECT_FALSE(ScratchLeft());
}

TEST_F(PackageCommandTest, TextFieldsStopAt127Bytes) {
    ASSERT_TRUE(form);
    form->show();
    form->RoomName->setFocus();
    // Keys are typed into the shown, focused field, so the field's own limit does the cutting, not
    // SetRoomText.
    QTest::keyClicks(form->RoomName, QString(130, QLatin1Char('a')));
    EXPECT_EQ(form->RoomName->RoomText().size(), 127u);
}

} // namespace
} // namespace tessaly
