#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "support/packagebytes.h"
#include "ui/document/roomdocument.h"
#include "ui/document/roomrecovery.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/slotimage.h"
#include "ui/support/mainformfixture.h"

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

enum Answer { Recover, Discard, Later };

std::string Folder() {
    return Narrow(RoomRecovery::DefaultFolder());
}

// The names of the files in the recovery folder.
std::set<std::string> KeptFiles() {
    std::set<std::string> names;
    if (std::filesystem::exists(Folder())) {
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

unsigned ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The built-in picture with its top left corner in a colour it does not have there.
SlotPicture Changed(PartSlot slot) {
    SlotPicture picture = BuiltInPicture(slot);
    std::uint8_t other = 0;
    while (picture.colourTable[other] == picture.ColourAt(0, 0)) {
        ++other;
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            picture.Set(x, y, other);
        }
    }
    return picture;
}

// A room kept as an editor keeps it: the package and its sidecar, with no lock.
void Keep(const std::string& id, const Bytes& package, const QString& file, const QDateTime& time) {
    std::filesystem::create_directories(Folder());
    WriteWholeFile(Folder() + "/" + id + ".pac", package);
    const QJsonObject sidecar{{QStringLiteral("file"), file},
                              {QStringLiteral("encoding"), QStringLiteral("utf-8")},
                              {QStringLiteral("time"), time.toUTC().toString(Qt::ISODate)}};
    const QByteArray json = QJsonDocument(sidecar).toJson();
    WriteWholeFile(Folder() + "/" + id + ".json", Bytes(json.begin(), json.end()));
}

// An editor in a child process: it opens a room as from /rooms/attic.pac, types a name,
// loads a picture, changes the encoding and keeps the changes for recovery; then it
// waits until it is killed, as a crash ends it.
class ChildEditor {
  public:
    explicit ChildEditor(const std::string& programDir) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(hold_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            RunChild(programDir, ready[1]);
        }
        ::close(ready[1]);
        ::close(hold_[0]);
        char byte = 0;
        flushed_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~ChildEditor() { Kill(); }

    bool Flushed() const { return flushed_; }
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ::close(hold_[1]);
            pid_ = 0;
        }
    }

  private:
    [[noreturn]] void RunChild(const std::string& programDir, int ready) {
        try {
            RoomDocument document(nullptr);
            RoomRecovery recovery(document, RoomRecovery::DefaultFolder(), programDir, nullptr);
            RoomPackage room;
            room.pictures = BuiltInPictures();
            document.Reset(std::move(room), QStringLiteral("/rooms/attic.pac"), TextEncoding::Utf8);
            document.ChangeText(RoomText::Name, "Attic", QStringLiteral("Type"), true);
            document.ChangePicture(Slot::Bath, Changed(Slot::Bath), QStringLiteral("Load"));
            document.SetEncoding(TextEncoding::Windows1252);
            recovery.Flush();
            const char byte = 1;
            if (::write(ready, &byte, 1) == 1) {
                char wait = 0;
                [[maybe_unused]] const auto got = ::read(hold_[0], &wait, 1);
            }
        } catch (...) {
        }
        ::_exit(1); // never the parent's exit handlers
    }

    pid_t pid_ = 0;
    int hold_[2] = {-1, -1};
    bool flushed_ = false;
};

class RoomRecoveryTest : public test::ScratchMainFormTest {
  protected:
    RoomRecoveryTest() { QDir(RoomRecovery::DefaultFolder()).removeRecursively(); }
    ~RoomRecoveryTest() override {
        form.reset();
        QDir(RoomRecovery::DefaultFolder()).removeRecursively();
    }

    void Answer(Answer answer) {
        desktop.choiceAnswers.push_back([answer](const QStringList&) { return int{answer}; });
    }
    void Change() {
        form->Document->ChangeText(RoomText::Comment, "changed", QStringLiteral("Type"));
    }
    QString Title(const QString& name) const {
        return name + " - " + QString::fromStdString(form->LabelTexts.Line(LabelLine::Title));
    }
    std::string Kept() const { return Narrow(form->Recovery->PackagePath()); }

    test::ScratchFolder files;
};

// Written on Flush after changes, a package of the room that opens as it, readable by
// the user alone in a folder of the user's alone.
TEST_F(RoomRecoveryTest, TheChangedRoomIsKeptAsAPrivatePackage) {
    ASSERT_TRUE(form);
    form->Recovery->Flush();
    EXPECT_TRUE(KeptFiles().empty()); // unchanged: nothing written
    form->Document->ChangeText(RoomText::Name, "Attic", QStringLiteral("Type"));
    form->Document->ChangePicture(Slot::Bed, Changed(Slot::Bed), QStringLiteral("Load"));
    form->Recovery->Flush();
    ASSERT_TRUE(std::filesystem::exists(Kept()));
    const RoomPackage kept = DecodeRoomPackage(ReadWholeFile(Kept()), DecodeBmp);
    EXPECT_EQ(kept.texts, form->Document->Room().texts);
    EXPECT_EQ(kept.pictures, form->Document->Room().pictures);
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(ModeOf(Kept()), 0600u);
    EXPECT_EQ(ModeOf(Kept().substr(0, Kept().size() - 4) + ".json"), 0600u);
    EXPECT_EQ(KeptFiles().size(), 3u); // package, sidecar, lock
    form->Document->ChangeText(RoomText::Name, "Attic 2", QStringLiteral("Type"));
    form->Recovery->Flush();
    EXPECT_EQ(DecodeRoomPackage(ReadWholeFile(Kept()), DecodeBmp).texts.name, "Attic 2");
    EXPECT_EQ(ModeOf(Kept()), 0600u);
}

// Each way the changes are dropped or saved removes the files, and nothing is written
// while the room is unchanged.
TEST_F(RoomRecoveryTest, TheFilesGoWhenTheChangesAreSavedOrDropped) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Save",
         [&] {
             desktop.fileAnswers.push_back(QString::fromStdString(files.File("room.pac")));
             form->Item(Command::SaveFile)->trigger();
         }},
        {"Discard, then New",
         [&] {
             Answer(Discard); // the changes question's Discard has the same place
             form->Item(Command::NewRoomFile)->trigger();
         }},
        {"Discard, then Open cancelled",
         [&] {
             Answer(Discard);
             form->Item(Command::OpenRoomFile)->trigger();
             EXPECT_TRUE(form->Document->IsChanged());
         }},
        {"undone to the start", [&] { form->Document->History().undo(); }},
        {"a normal exit", [&] { form.reset(); }},
    };
    for (const auto& [way, act] : ways) {
        ASSERT_TRUE(Start()) << way;
        Change();
        form->Recovery->Flush();
        EXPECT_EQ(KeptFiles().size(), 3u) << way;
        act();
        EXPECT_TRUE(KeptFiles().empty()) << way;
        if (form) {
            form->Recovery->Flush();
            EXPECT_TRUE(KeptFiles().empty()) << way; // nothing new since
        }
    }
}

// A session that ends with no time to ask leaves the changes for the next start, which
// offers them.
TEST_F(RoomRecoveryTest, ASessionEndWithoutAskingKeepsTheChanges) {
    ASSERT_TRUE(form);
    Change();
    EXPECT_TRUE(form->SessionMayEnd(false));
    form.reset();
    EXPECT_EQ(KeptFiles().size(), 2u); // package and sidecar, no lock
    Answer(Recover);
    ASSERT_TRUE(Start());
    form->OfferRecoveredRooms();
    EXPECT_EQ(form->Document->Text(RoomText::Comment), "changed");
    EXPECT_TRUE(form->Document->IsChanged());
}

// Written two seconds after the last change, and at the latest thirty seconds after the
// first change not yet written; the timer writes by itself.
TEST_F(RoomRecoveryTest, WrittenWhenIdleAndAtLeastEveryThirtySeconds) {
    std::int64_t now = 1000;
    RoomDocument document(nullptr);
    RoomRecovery recovery(document, QString::fromStdString(files.File("recovery")), program.Path(),
                          nullptr, {.clock = [&] { return now; }});
    EXPECT_EQ(recovery.WriteDue(), std::nullopt);
    document.ChangeText(RoomText::Name, "a", QStringLiteral("Type"), true);
    EXPECT_EQ(recovery.WriteDue(), 3000);
    for (now = 2500; now <= 33000; now += 1500) {
        document.ChangeText(RoomText::Name, document.Text(RoomText::Name) + "a",
                            QStringLiteral("Type"), true);
        EXPECT_EQ(recovery.WriteDue(), std::min<std::int64_t>(now + 2000, 31000)) << now;
    }
    recovery.Flush();
    EXPECT_EQ(recovery.WriteDue(), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(Narrow(recovery.PackagePath())));

    RoomRecovery timed(document, QString::fromStdString(files.File("timed")), program.Path(),
                       nullptr, {.idle = std::chrono::milliseconds(0)});
    document.ChangeText(RoomText::Name, "b", QStringLiteral("Type"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(timed.PackagePath()); }));
}

// A failure to write is reported once, not at every write after it.
TEST_F(RoomRecoveryTest, AFailureToWriteIsReportedOnce) {
    ASSERT_TRUE(form);
    std::filesystem::create_directories(std::filesystem::path(Folder()).parent_path());
    WriteWholeFile(Folder(), {}); // a file where the folder should be
    for (const char* text : {"a", "b"}) {
        form->Document->ChangeText(RoomText::Name, text, QStringLiteral("Type"));
        form->Recovery->Flush();
    }
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].text.startsWith(
        QStringLiteral("The changes cannot be kept for recovery after a crash.\n")))
        << desktop.boxes[0].text.toStdString();
    EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromStdString(Folder())));
    std::filesystem::remove(Folder());
}

// Without a data folder (no home folder) nothing is written, and the packages of the
// current folder are never taken for kept rooms.
TEST_F(RoomRecoveryTest, WithoutADataFolderNothingIsKeptOrTaken) {
    Keep("room", test::BuiltInPackage(), QString(), QDateTime::currentDateTime());
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    RoomDocument document(nullptr);
    RoomRecovery recovery(document, QString(), program.Path(), nullptr);
    int failures = 0;
    recovery.onWriteFailure = [&](const std::exception&) { ++failures; };
    EXPECT_TRUE(recovery.TakeLeftRooms().empty());
    document.ChangeText(RoomText::Name, "a", QStringLiteral("Type"));
    recovery.Flush();
    std::filesystem::current_path(before);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(KeptFiles(), (std::set<std::string>{"room.json", "room.pac"}));
}

// A killed editor's room is offered at the next start, not while it runs; Later keeps it
// for the start after, Discard removes it, Recover brings the name, the picture, the
// encoding and the file name back, marked changed.
TEST_F(RoomRecoveryTest, AKilledEditorsRoomIsOfferedAndRecovered) {
    ASSERT_TRUE(form);
    for (enum Answer answer : {Later, Discard, Recover}) {
        ChildEditor child(program.Path());
        ASSERT_TRUE(child.Flushed());
        desktop.choices.clear();
        form->OfferRecoveredRooms(); // the editor runs: its room is not taken
        EXPECT_TRUE(desktop.choices.empty());
        EXPECT_EQ(KeptFiles().size(), 3u);
        child.Kill();

        Answer(answer);
        form->OfferRecoveredRooms();
        ASSERT_EQ(desktop.choices.size(), 1u);
        const QString& question = desktop.choices[0].text;
        EXPECT_TRUE(question.startsWith(QStringLiteral("Recover the room attic.pac changed at ")) &&
                    question.endsWith(QLatin1Char('?')) && question.size() == 44)
            << question.toStdString();
        EXPECT_EQ(desktop.choiceButtons[0],
                  QStringList({QStringLiteral("&Recover"), QStringLiteral("&Discard"),
                               QStringLiteral("&Later")}));
        EXPECT_EQ(KeptFiles().size(), answer == Later ? 2u : 0u); // the lock goes
        if (answer == Later) {
            Answer(Discard);
            form->OfferRecoveredRooms();
            EXPECT_EQ(desktop.choices.size(), 2u);
            EXPECT_TRUE(KeptFiles().empty());
        }
        EXPECT_EQ(form->Document->IsChanged(), answer == Recover);
    }
    EXPECT_EQ(form->RoomName->RoomText(), "Attic");
    EXPECT_EQ(form->Document->Text(RoomText::Name), "Attic");
    EXPECT_EQ(form->SlotPictureOf(Slot::Bath), Changed(Slot::Bath));
    SlotImage* shown = form->SlotImages[Slot::Bath];
    const auto grabbed = [&](const SlotPicture& picture) {
        SlotImage image(Slot::Bath, nullptr, nullptr);
        image.Follow([&picture]() -> const SlotPicture& { return picture; });
        image.resize(shown->size());
        return image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage window = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window, grabbed(Changed(Slot::Bath))); // the window shows it
    EXPECT_NE(window, grabbed(BuiltInPicture(Slot::Bath)));
    EXPECT_EQ(form->Document->Encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(form->Document->FilePath(), QStringLiteral("/rooms/attic.pac"));
    EXPECT_EQ(form->windowTitle(), Title(QStringLiteral("attic.pac*")));
    EXPECT_FALSE(form->Item(Command::Undo)->isEnabled());
}

// The newest room first, with the date when it was not kept today; once one is recovered
// the others wait for the next start. The editor's own room is never offered to it.
TEST_F(RoomRecoveryTest, TheNewestRoomComesFirstAndOneIsRecovered) {
    ASSERT_TRUE(form);
    Keep("old", test::BuiltInPackage({"Old", "", ""}), QString(),
         QDateTime(QDate(2020, 5, 6), QTime(7, 8)));
    Keep("new", test::BuiltInPackage({"New", "", ""}), QStringLiteral("/rooms/new.pac"),
         QDateTime(QDate::currentDate(), QTime(0, 0)));
    Keep("newest", test::BuiltInPackage({"Newest", "", ""}), QStringLiteral("/rooms/x.pac"),
         QDateTime::currentDateTime());
    Change();
    form->Recovery->Flush();
    Answer(Later);
    Answer(Recover);
    form->OfferRecoveredRooms();
    ASSERT_EQ(desktop.choices.size(), 2u);
    EXPECT_TRUE(desktop.choices[0].text.startsWith(QStringLiteral("Recover the room x.pac")));
    EXPECT_EQ(desktop.choices[1].text,
              QStringLiteral("Recover the room new.pac changed at 00:00?"));
    EXPECT_EQ(form->Document->Text(RoomText::Name), "New");

    desktop.choices.clear();
    form->OfferRecoveredRooms(); // at the next start (the recovered room is this editor's own)
    ASSERT_EQ(desktop.choices.size(), 2u);
    EXPECT_TRUE(desktop.choices[0].text.startsWith(QStringLiteral("Recover the room x.pac")));
    EXPECT_EQ(desktop.choices[1].text,
              QStringLiteral("Recover the room Built-in room changed at 2020-05-06 07:08?"));
}

// A lock of this process's number that is not the editor's own was left by an earlier
// process that had that number: its room is offered.
TEST_F(RoomRecoveryTest, ALockOfThisProcessNumberIsTakenAsLeftOver) {
    ASSERT_TRUE(form);
    Keep("earlier", test::BuiltInPackage({"Earlier", "", ""}), QString(),
         QDateTime::currentDateTime());
    const std::string lockPath = Folder() + "/earlier.lock";
    Bytes lockBytes;
    {
        QLockFile lock(QString::fromStdString(lockPath));
        ASSERT_TRUE(lock.tryLock(0));
        lockBytes = ReadWholeFile(lockPath);
    }
    WriteWholeFile(lockPath, lockBytes); // as that process left it: this number, not held
    Answer(Recover);
    form->OfferRecoveredRooms();
    EXPECT_EQ(desktop.choices.size(), 1u);
    EXPECT_EQ(form->Document->Text(RoomText::Name), "Earlier");
}

// A kept room that cannot be read is reported once, removed, and asked about never.
TEST_F(RoomRecoveryTest, ADamagedRoomIsReportedOnceAndRemoved) {
    const Bytes good = test::BuiltInPackage({"Good", "", ""});
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"package cut short",
         [&] {
             Keep("room", Bytes(good.begin(), good.begin() + 5000), QString(),
                  QDateTime::currentDateTime());
         }},
        {"package missing",
         [&] {
             Keep("room", good, QString(), QDateTime::currentDateTime());
             std::filesystem::remove(Folder() + "/room.pac");
         }},
        {"sidecar not JSON",
         [&] {
             Keep("room", good, QString(), QDateTime::currentDateTime());
             WriteWholeFile(Folder() + "/room.json", {'{', 'x'});
         }},
        {"sidecar missing",
         [&] {
             Keep("room", good, QString(), QDateTime::currentDateTime());
             std::filesystem::remove(Folder() + "/room.json");
         }},
    };
    ASSERT_TRUE(form);
    for (const auto& [damage, make] : damages) {
        make();
        desktop.boxes.clear();
        for (int start = 0; start < 2; ++start) {
            form->OfferRecoveredRooms();
        }
        EXPECT_TRUE(desktop.choices.empty()) << damage;
        ASSERT_EQ(desktop.boxes.size(), 1u) << damage;
        EXPECT_TRUE(desktop.boxes[0].text.startsWith(
            QStringLiteral("The room kept for recovery in %1/room.pac cannot be read. It is "
                           "removed.\n")
                .arg(QString::fromStdString(Folder()))))
            << damage << ": " << desktop.boxes[0].text.toStdString();
        EXPECT_TRUE(KeptFiles().empty()) << damage;
        EXPECT_FALSE(form->Document->IsChanged()) << damage;
    }
}

} // namespace
} // namespace tessaly
