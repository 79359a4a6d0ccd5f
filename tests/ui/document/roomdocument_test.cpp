/*
 * Tests the room document behind the main window: when the question about unsaved changes comes
 * and what each answer does, how the title, Save and Save As follow the file, and how slot
 * commands, typing and gestures become undo steps. Each test drives a scratch main window through
 * its menu items, keys and events, and the fixture's desktop object answers questions and file
 * dialogs from queues filled beforehand; a question with nothing queued counts as Cancel. Further
 * tests check the history's bound in bytes, a second view kept current by the document's signals,
 * and that a failed allocation midway through a command leaves room, history and changed mark as
 * they were.
 */
#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/package/roomfolder.h"
#include "core/preview/roomcomposition.h"
#include "support/packagebytes.h"
#include "ui/document/roomcommands.h"
#include "ui/document/roomdocument.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/slotimage.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/tslotview.h"
#include "ui/support/failingallocation.h"
#include "ui/support/mainformfixture.h"

#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <sys/stat.h>

namespace tessaly {
namespace {

// The values are returned as the index of the chosen button, so their order must be the order of
// the changes question's buttons.
enum Answer { Save, Discard, Cancel };

// The scratch main window fixture, plus a scratch folder for the pictures and packages the tests
// write.
class RoomDocumentTest : public test::ScratchMainFormTest {
  protected:
    // The full path of a scratch file, in the form a file dialog hands back.
    QString Chosen(const std::string& name) const {
        return QString::fromStdString(files.File(name));
    }
    // Writes the picture as a BMP in the scratch folder and returns that path.
    std::string WritePicture(const std::string& name, const SlotPicture& picture) const {
        WriteWholeFile(files.File(name), EncodeBmp(picture));
        return files.File(name);
    }
    // A picture for the slot unlike the one it holds.
    SlotPicture Other(PartSlot slot) const {
        SlotPicture picture = form->SlotPictureOf(slot);
        // Flipping the top-left pixel between 0 and 1 is enough for the pictures to compare
        // unequal: a pixel of 0 becomes 1, any other value becomes 0.
        picture.Set(0, 0, static_cast<std::uint8_t>(picture.At(0, 0) == 0 ? 1 : 0));
        return picture;
    }
    // A mouse press on the slot's image chooses it; the slot commands then act on the chosen slot.
    void Choose(PartSlot slot) { form->WinDayImageMouseDown(form->SlotImages[slot]); }
    // Queues the BMP's path as the next file dialog answer, chooses the slot, then triggers the
    // load, so the room gains one step; every call overwrites the same load.bmp.
    void LoadInto(PartSlot slot, const SlotPicture& picture) {
        desktop.fileAnswers.push_back(QString::fromStdString(WritePicture("load.bmp", picture)));
        Choose(slot);
        form->Item(Command::OpenPFile)->trigger();
    }
    // Focus comes first so the key clicks reach this field and go through its own key handling.
    void Type(RoomTextField* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // The queued function answers the next choice question, whatever buttons it shows.
    void Answer(Answer answer) {
        desktop.choiceAnswers.push_back([answer](const QStringList&) { return int{answer}; });
    }
    // Key presses and closing need a shown, active window; a failed assertion here ends only this
    // helper, not the test.
    void ShowActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The title expected for a document name: the name, a dash, then the title line of the label
    // texts.
    QString Title(const QString& name) const {
        return name + " - " + QString::fromStdString(form->LabelTexts.Line(LabelLine::Title));
    }

    test::ScratchFolder files;
};

// Whether the question comes, for each kind of change and each way of leaving; Cancel
// keeps the window, its text and its picture.
TEST_F(RoomDocumentTest, TheQuestionComesOnlyWhenSomethingChanged) {
    // Each row changes the room one way; the last makes two steps and undoes both, which brings
    // the document back to its clean state.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing changed", [] {}},
        {"text typed", [&] { Type(form->RoomName, QStringLiteral("Attic")); }},
        {"slot loaded", [&] { LoadInto(Slot::Bath, Other(Slot::Bath)); }},
        {"undone back to clean",
         [&] {
             Type(form->RoomName, QStringLiteral("Attic"));
             LoadInto(Slot::Bath, Other(Slot::Bath));
             form->Item(Command::Undo)->trigger();
             form->Item(Command::Undo)->trigger();
         }},
    };
    // Three of these close the window; Open keeps it and tries to replace the room.
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Exit", [&] { form->Item(Command::Exit)->trigger(); }},
        {"Ctrl+X", [&] { QTest::keyClick(form->menuBar(), Qt::Key_X, Qt::ControlModifier); }},
        {"close box", [&] { form->close(); }},
        {"Open", [&] { form->Item(Command::OpenRoomFile)->trigger(); }},
    };
    for (const auto& [change, makeChange] : changes) {
        for (const auto& [leave, doLeave] : leaves) {
            const std::string row = std::string(change) + " / " + leave;
            // Start builds a fresh window for each of the sixteen pairs, so no state carries from
            // one pair to the next.
            ASSERT_TRUE(Start());
            ShowActive();
            makeChange();
            const std::string text = form->RoomName->RoomText();
            const SlotPicture bath = form->SlotPictureOf(Slot::Bath);
            const bool changed = form->Document->IsChanged();
            // Only the rows that leave a step unundone count as changed.
            EXPECT_EQ(changed, std::string(change) != "nothing changed" &&
                                   std::string(change) != "undone back to clean")
                << row;
            // Cleared so the counts below belong to this leave alone.
            desktop.choices.clear();
            desktop.fileDialogStartNames.clear();
            doLeave(); // unanswered: Cancel
            // A change brings the question exactly once; no change, never.
            EXPECT_EQ(desktop.choices.size(), changed ? 1u : 0u) << row;
            const bool open = std::string(leave) == "Open";
            // Cancel keeps the window; without a change a closing way hides it, e.g. "nothing
            // changed / Exit" gives changed false, open false, so not visible.
            EXPECT_EQ(form->isVisible(), changed || open) << row;
            // The Open file dialog comes only when nothing was asked; after Cancel it never opens.
            EXPECT_EQ(desktop.fileDialogStartNames.size(), open && !changed ? 1u : 0u) << row;
            EXPECT_EQ(form->RoomName->RoomText(), text) << row;
            EXPECT_EQ(form->SlotPictureOf(Slot::Bath), bath) << row;
        }
    }
}

TEST_F(RoomDocumentTest, SaveThenExitsAndAFailedSaveDoesNot) {
    ASSERT_TRUE(form);
    ShowActive();
    Type(form->RoomName, QStringLiteral("Attic"));
    Answer(Save);
    // A path under a folder that does not exist makes the write fail: the window stays and one
    // message box names the path.
    desktop.fileAnswers.push_back(QStringLiteral("/nonexistent/folder/room.pac"));
    form->Item(Command::Exit)->trigger();
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QStringLiteral("The file /nonexistent/folder/room.pac cannot be written: no such "
                             "file or folder."));

    // The room is still changed, so Exit asks again; this time the write succeeds and the window
    // closes.
    Answer(Save);
    desktop.fileAnswers.push_back(Chosen("room.pac"));
    form->Item(Command::Exit)->trigger();
    EXPECT_FALSE(form->isVisible());
    // The file holds the typed name and two empty texts, byte for byte as BuiltInPackage builds
    // them.
    EXPECT_EQ(ReadWholeFile(files.File("room.pac")), test::BuiltInPackage({"Attic", "", ""}));
}

TEST_F(RoomDocumentTest, DiscardGoesOnAndSessionEndAsksToo) {
    ASSERT_TRUE(form);
    ShowActive();
    Type(form->Comment, QStringLiteral("x"));
    // True allows a question; with nothing queued the answer is Cancel, so the session may not
    // end.
    EXPECT_FALSE(form->SessionMayEnd(true)); // unanswered: Cancel
    EXPECT_TRUE(form->SessionMayEnd(false)); // no questions allowed: nothing asked
    // Only the first call asked.
    EXPECT_EQ(desktop.choices.size(), 1u);
    Answer(Discard);
    // Discard lets the session end.
    EXPECT_TRUE(form->SessionMayEnd(true));
    form->close(); // asked once, for the session
    EXPECT_FALSE(form->isVisible());
    // The Discard given for the session covers the close too, so the count stays at two.
    EXPECT_EQ(desktop.choices.size(), 2u);
}

// The title names the file and marks changes; Save writes the file opened (after its
// question: none) and Save As starts at it.
TEST_F(RoomDocumentTest, TitleSaveAndSaveAsFollowTheFile) {
    ASSERT_TRUE(form);
    const std::string folder = files.File("sub");
    // A subfolder, so Save As can be shown to start at the opened file's path rather than in the
    // scratch folder.
    std::filesystem::create_directory(folder);
    WriteWholeFile(folder + "/room.pac", test::BuiltInPackage({"Old", "", ""}));
    // Before any file is opened the title names the built-in room; a star marks unsaved changes.
    EXPECT_EQ(form->windowTitle(), Title("Built-in room"));
    Type(form->Copyright, QStringLiteral("c"));
    EXPECT_EQ(form->windowTitle(), Title("Built-in room*"));
    Answer(Discard);
    desktop.fileAnswers.push_back(Chosen("sub/room.pac"));
    form->Item(Command::OpenRoomFile)->trigger();
    EXPECT_EQ(form->windowTitle(), Title("room.pac"));
    EXPECT_FALSE(form->Item(Command::Undo)->isEnabled()); // Open leaves no history

    // Selecting all first makes the typing replace "Old" with "New".
    form->RoomName->selectAll();
    Type(form->RoomName, QStringLiteral("New"));
    EXPECT_EQ(form->windowTitle(), Title("room.pac*"));
    // Counted so Save can be shown to open no dialog: the room has a file, so it writes there.
    const int dialogs = static_cast<int>(desktop.fileDialogStartNames.size());
    form->Item(Command::SaveFile)->trigger();
    EXPECT_EQ(desktop.fileDialogStartNames.size(), dialogs);
    EXPECT_EQ(ReadWholeFile(folder + "/room.pac"), test::BuiltInPackage({"New", "", ""}));
    EXPECT_EQ(form->windowTitle(), Title("room.pac"));

    // The answer for Save As; its dialog starts at the opened file and the title then follows the
    // new name.
    desktop.fileAnswers.push_back(Chosen("copy.pac"));
    form->Item(Command::SaveRoomFile)->trigger();
    EXPECT_EQ(desktop.fileDialogStartNames.back(), QString::fromStdString(folder + "/room.pac"));
    EXPECT_EQ(form->windowTitle(), Title("copy.pac"));
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(RoomDocumentTest, NewAndADroppedPackageAskFirst) {
    ASSERT_TRUE(form);
    WriteWholeFile(files.File("dropped.pac"), test::BuiltInPackage({"Dropped", "", ""}));
    // The loaded picture leaves the room changed, so the drop must ask first.
    LoadInto(Slot::Bed, Other(Slot::Bed));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Chosen("dropped.pac"))});
    // A drop carrying the package's local URL, sent straight to the window's event handler.
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(form.get())->event(&drop); // unanswered: Cancel
    // Cancel kept the room: the name is still empty.
    EXPECT_EQ(form->RoomName->RoomText(), "");
    Answer(Discard);
    // Answered Discard, the same drop replaces the room; its pictures are the package's, so the
    // loaded bed picture is gone.
    static_cast<QObject*>(form.get())->event(&drop);
    EXPECT_EQ(form->RoomName->RoomText(), "Dropped");
    EXPECT_EQ(form->windowTitle(), Title("dropped.pac"));
    EXPECT_EQ(form->SlotPictureOf(Slot::Bed), BuiltInPicture(Slot::Bed));

    LoadInto(Slot::Bed, Other(Slot::Bed));
    Answer(Discard);
    form->Item(Command::NewRoomFile)->trigger();
    // Three questions in all: two for the drops, one for New.
    EXPECT_EQ(desktop.choices.size(), 3u);
    EXPECT_EQ(form->RoomName->RoomText(), "");
    EXPECT_EQ(form->SlotPictureOf(Slot::Bed), BuiltInPicture(Slot::Bed));
    EXPECT_EQ(form->windowTitle(), Title("Built-in room"));
    EXPECT_FALSE(form->Item(Command::Undo)->isEnabled());
}

// Each slot command is one step: undo gives back the exact picture, redo the new one.
TEST_F(RoomDocumentTest, UndoAndRedoOfEverySlotCommand) {
    ASSERT_TRUE(form);
    // The external editor is a shell script that overwrites one byte of the file given as its
    // first argument, in place, so Edit gets back a picture that differs.
    const std::string editor = files.File("editor.sh");
    const std::string script = "#!/bin/sh\nprintf '\\310' | dd of=\"$1\" bs=1 seek=1078 "
                               "conv=notrunc 2>/dev/null\n";
    WriteWholeFile(editor, Bytes(script.begin(), script.end()));
    ::chmod(editor.c_str(), 0755);
    settings.WriteString(EditorSettingName, QString::fromStdString(editor));
    // The room filled with index 100 and an altered bubble mask make Copy from room view and Make
    // mask produce pictures unlike those already held, as the ASSERT_NE below requires.
    SlotPicture room = form->SlotPictureOf(Slot::Room);
    std::fill(room.pixels.begin(), room.pixels.end(), 100);
    SetPicture(Slot::Room, room);
    SetPicture(MaskOf(Slot::Bubble), Other(MaskOf(Slot::Bubble)));
    // The chosen slot and the changed slot differ for Make mask, which is chosen on the part but
    // writes its mask.
    struct Case {
        const char* name;
        PartSlot slot;    // chosen
        PartSlot changed; // the slot the command changes
        std::function<void()> command;
        QString step;
    };
    const Case cases[] = {
        {"Load", Slot::Bath, Slot::Bath, [&] { LoadInto(Slot::Bath, Other(Slot::Bath)); },
         "&Undo Load from bitmap file (BathImage)"},
        {"Edit", Slot::Table, Slot::Table, [&] { form->Item(Command::Edit)->trigger(); },
         "&Undo Edit (TableImage)"},
        {"Copy from room view", Slot::Post, Slot::Post,
         [&] { form->Item(Command::CopyImage)->trigger(); },
         "&Undo Copy from room view (PostImage)"},
        {"Make mask", Slot::Bubble, MaskOf(Slot::Bubble),
         [&] { form->Item(Command::CreateMask)->trigger(); }, "&Undo Make mask (BubbleMask)"},
        {"Copy from picture", MaskOf(Slot::Bed), MaskOf(Slot::Bed),
         [&] { form->Item(Command::CopyData)->trigger(); }, "&Undo Copy from picture (BedMask)"},
    };
    // Per case: choose the slot, keep the picture before, run the command, then check undo
    // restores it and redo restores the result.
    for (const Case& c : cases) {
        Choose(c.slot);
        const SlotPicture before = form->SlotPictureOf(c.changed);
        c.command();
        const SlotPicture after = form->SlotPictureOf(c.changed);
        ASSERT_NE(after, before) << c.name;
        // The Undo item's text is the step's name with the slot's name in brackets.
        EXPECT_EQ(form->Item(Command::Undo)->text(), c.step) << c.name;
        form->Item(Command::Undo)->trigger();
        EXPECT_EQ(form->SlotPictureOf(c.changed), before) << c.name;
        // The Redo item shows the same step with &Redo in place of &Undo.
        EXPECT_EQ(form->Item(Command::Redo)->text(), QString(c.step).replace("&Undo", "&Redo"))
            << c.name;
        form->Item(Command::Redo)->trigger();
        EXPECT_EQ(form->SlotPictureOf(c.changed), after) << c.name;
    }
    EXPECT_TRUE(desktop.boxes.empty());
}

// Typing makes one step per field until another step comes between; the undo keys in a
// field reach the window's history, not the field's own.
TEST_F(RoomDocumentTest, TextEditsAreStepsMergedPerField) {
    ASSERT_TRUE(form);
    ShowActive();
    // "Ab" in the name is one step, "c" in the comment a second, and "d" in the name a third,
    // because the comment's step came between.
    Type(form->RoomName, QStringLiteral("Ab"));
    Type(form->Comment, QStringLiteral("c"));
    Type(form->RoomName, QStringLiteral("d"));
    EXPECT_EQ(form->Document->History().count(), 3);
    EXPECT_EQ(form->Item(Command::Undo)->text(), QStringLiteral("&Undo name"));
    // Ctrl+Z in the field undoes the window's latest step, taking away "d"; the second one undoes
    // the comment.
    QTest::keyClick(form->RoomName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->RoomName->RoomText(), "Ab");
    QTest::keyClick(form->RoomName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Comment->RoomText(), "");
    // Ctrl+Y and Ctrl+Shift+Z both redo the window's history; after both, no step is left to redo.
    QTest::keyClick(form->RoomName, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->Comment->RoomText(), "c");
    QTest::keyClick(form->RoomName, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->RoomName->RoomText(), "Abd");
    EXPECT_FALSE(form->Item(Command::Redo)->isEnabled());
}

// Beyond its byte limit the history drops its oldest steps; the room as saved is then
// out of reach, so undoing all that is left still leaves it changed.
TEST_F(RoomDocumentTest, HistoryIsBoundedInBytes) {
    ASSERT_TRUE(form);
    const SlotPicture first = form->SlotPictureOf(Slot::Room);
    // A whole-picture step keeps two pictures, each its pixels and a 256-entry colour table; the
    // limit below leaves room for three such steps.
    const std::size_t stepBytes = 2 * (first.pixels.size() + 256 * sizeof(Rgb));
    form->Document->SetByteLimit(3 * stepBytes);
    std::vector<SlotPicture> pictures{first};
    for (std::uint8_t value = 1; value <= 5; ++value) {
        SlotPicture next = first;
        std::fill(next.pixels.begin(), next.pixels.end(), value);
        // Five whole-picture changes with values 1 to 5; pictures[k] is the room after k of them.
        form->ChangeSlotPicture(Slot::Room, next, Command::OpenPFile);
        pictures.push_back(next);
    }
    // Six pictures but room for three steps: the two oldest are dropped.
    EXPECT_EQ(form->Document->History().count(), 3);
    // Undo walks back one picture at a time: back 1 gives pictures[4], back 3 gives pictures[2],
    // then Undo is disabled.
    for (std::size_t back = 1; form->Item(Command::Undo)->isEnabled(); ++back) {
        form->Item(Command::Undo)->trigger();
        EXPECT_EQ(form->SlotPictureOf(Slot::Room), pictures[5 - back]);
    }
    EXPECT_EQ(form->SlotPictureOf(Slot::Room), pictures[2]);
    // The saved room, pictures[0], can no longer be reached, so the document stays changed.
    EXPECT_TRUE(form->Document->IsChanged());
    form->Item(Command::Redo)->trigger();
    EXPECT_EQ(form->SlotPictureOf(Slot::Room), pictures[3]);
}

// A view beside the main window, as the live room will be: it keeps the room composed
// and its name as the document last told it, and nothing else.
class RoomListener : public QObject {
  public:
    // Slot and room signals recompose, room and text signals reread the name; the calls at the end
    // give the listener a state before any signal comes.
    explicit RoomListener(TMainForm& form) : form_(form) {
        connect(form.Document, &RoomDocument::SlotChanged, this, &RoomListener::Compose);
        connect(form.Document, &RoomDocument::RoomReplaced, this, &RoomListener::Compose);
        connect(form.Document, &RoomDocument::RoomReplaced, this, &RoomListener::ReadName);
        connect(form.Document, &RoomDocument::TextChanged, this, &RoomListener::ReadName);
        Compose();
        ReadName();
    }
    // The room composed now, from what the document holds.
    SlotPicture Fresh() const {
        // Composes a blank preview from what the form holds now, with the default preview state,
        // so comparing it with composed shows whether a signal was missed.
        SlotPicture room = BlankPreview();
        RoomSlots pictures = form_.Room();
        ComposeRoom(room, pictures, PreviewState{});
        return room;
    }

    SlotPicture composed;
    std::string name;

  private:
    void Compose() { composed = Fresh(); }
    void ReadName() { name = form_.Document->Text(RoomText::Name); }

    // Held by reference: the listener must not outlive the form.
    TMainForm& form_;
};

// A second view, not modal, sees every change: a slot command, typing, undo and redo,
// Open and New; the slot view follows too, and no widget holds a picture of its own.
TEST_F(RoomDocumentTest, AViewOfTheDocumentSeesEveryChange) {
    ASSERT_TRUE(form);
    ShowActive();
    RoomListener view(*form);
    Choose(Slot::Room);
    // Opens a slot view on the chosen room slot; it is found below as a child of the form.
    form->Item(Command::ViewSlot)->trigger();
    auto* slotView = form->findChild<TSlotView*>();
    ASSERT_NE(slotView, nullptr);
    // A view has kept up when its composed room is current, its name matches the field, and the
    // slot view's canvas shows the room's pixel at (7, 9) as a sample.
    const auto expectSeen = [&](const char* what) {
        EXPECT_EQ(view.composed, view.Fresh()) << what;
        EXPECT_EQ(view.name, form->RoomName->RoomText()) << what;
        const SlotPicture& room = form->SlotPictureOf(Slot::Room);
        EXPECT_EQ(slotView->Canvas->Image().pixelIndex(7, 9), room.At(7, 9)) << what;
    };
    SlotPicture dark = form->SlotPictureOf(Slot::Room);
    std::fill(dark.pixels.begin(), dark.pixels.end(), 100);
    LoadInto(Slot::Room, dark);
    expectSeen("load");
    Type(form->RoomName, QStringLiteral("Den"));
    expectSeen("typing");
    form->Item(Command::Undo)->trigger();
    expectSeen("undo typing");
    form->Item(Command::Undo)->trigger();
    expectSeen("undo load");
    form->Item(Command::Redo)->trigger();
    expectSeen("redo load");
    WriteWholeFile(files.File("other.pac"), test::BuiltInPackage({"Other", "", ""}));
    Answer(Discard);
    // Opened by path, with no file dialog; Discard answers because the redo left the room changed.
    form->OpenPackageFile(files.File("other.pac"));
    expectSeen("open");
    EXPECT_EQ(view.name, "Other");
    Type(form->RoomName, QStringLiteral("x"));
    Answer(Discard);
    form->Item(Command::NewRoomFile)->trigger();
    expectSeen("new");
}

// A one-pixel change keeps its pixel, not two pictures: ten thousand of them fit in a
// small part of the history's bound, and undoing them all brings the room back.
TEST_F(RoomDocumentTest, OnePixelStepsCostTheirPixel) {
    ASSERT_TRUE(form);
    RoomDocument& document = *form->Document;
    const SlotPicture start = document.Picture(Slot::Room);
    SlotPicture picture = start;
    constexpr int Steps = 10000;
    // One pixel per step, row by row, wrapping to the top after width times height steps; i equal
    // to the width gives x 0, y 1.
    for (int i = 0; i < Steps; ++i) {
        const int x = i % picture.width;
        const int y = (i / picture.width) % picture.height;
        // The index wraps from 255 to 0 as an 8-bit value, which is still a change.
        picture.Set(x, y, static_cast<std::uint8_t>(picture.At(x, y) + 1));
        // With no gesture given each call is its own step, so the history holds all ten thousand.
        document.ChangePicture(Slot::Room, picture, QStringLiteral("Pencil"));
    }
    ASSERT_EQ(document.History().count(), Steps);
    std::size_t bytes = 0;
    for (int i = 0; i < Steps; ++i) {
        // The steps' byte costs are summed and must stay under a sixteenth of the default bound.
        bytes += dynamic_cast<const RoomCommand*>(document.History().command(i))->Bytes();
    }
    EXPECT_LT(bytes, RoomDocument::DefaultByteLimit / 16);
    // Moving the index to 0 undoes every step at once, and to Steps redoes them all.
    document.History().setIndex(0);
    EXPECT_EQ(document.Picture(Slot::Room), start);
    document.History().setIndex(Steps);
    EXPECT_EQ(document.Picture(Slot::Room), picture);
}

// The changes of one gesture to one slot are one step, whose rectangle holds them all;
// another gesture, or a step between, starts a new one.
TEST_F(RoomDocumentTest, AGestureIsOneStep) {
    ASSERT_TRUE(form);
    RoomDocument& document = *form->Document;
    const SlotPicture start = document.Picture(Slot::Bed);
    SlotPicture picture = start;
    // One gesture id for four changes to the bed; (2, 3) comes twice and gains 14 in all, yet
    // everything lands in a single step.
    const int stroke = document.NewGesture();
    for (const auto& [x, y] :
         {std::pair{2, 3}, std::pair{9, 4}, std::pair{2, 3}, std::pair{5, 12}}) {
        picture.Set(x, y, static_cast<std::uint8_t>(picture.At(x, y) + 7));
        document.ChangePicture(Slot::Bed, picture, QStringLiteral("Pencil"), stroke);
    }
    EXPECT_EQ(document.History().count(), 1);
    const SlotPicture stroked = picture;
    picture.Set(0, 0, static_cast<std::uint8_t>(picture.At(0, 0) + 1));
    // A new gesture makes a second step, though slot and name are the same.
    document.ChangePicture(Slot::Bed, picture, QStringLiteral("Pencil"), document.NewGesture());
    EXPECT_EQ(document.History().count(), 2);
    document.History().undo();
    EXPECT_EQ(document.Picture(Slot::Bed), stroked);
    document.History().undo();
    EXPECT_EQ(document.Picture(Slot::Bed), start);
    // Undone to the start, the document is clean again.
    EXPECT_FALSE(document.IsChanged());
    document.History().redo();
    EXPECT_EQ(document.Picture(Slot::Bed), stroked);
}

// A gesture's pixels in several slots are one step too: each slot's rectangle grows, a
// slot the gesture reaches later joins in, and only the rectangles are kept. A change
// that names a rectangle outside its picture, or one slot twice, is refused whole.
TEST_F(RoomDocumentTest, AGestureOverSeveralSlotsIsOneStep) {
    ASSERT_TRUE(form);
    RoomDocument& document = *form->Document;
    const PartSlot mask = MaskOf(Slot::Bed);
    const SlotPicture bed = document.Picture(Slot::Bed);
    const SlotPicture bedMask = document.Picture(mask);
    // A change of one pixel: a one-by-one patch at (x, y) holding a single index.
    const auto pixel = [](PartSlot slot, int x, int y, std::uint8_t index) {
        return SlotPixels{slot, SlotPatch{{x, y, 1, 1}, {index}}};
    };
    const int stroke = document.NewGesture();
    // The gesture first touches only the bed; the later calls reach the mask too and join the same
    // step.
    document.ChangePixels({pixel(Slot::Bed, 2, 3, 9)}, QStringLiteral("Pencil"), stroke);
    document.ChangePixels({pixel(Slot::Bed, 40, 30, 9), pixel(mask, 40, 30, 1)},
                          QStringLiteral("Pencil"), stroke);
    document.ChangePixels({pixel(Slot::Bed, 41, 30, 9), pixel(mask, 41, 30, 1)},
                          QStringLiteral("Pencil"), stroke);
    ASSERT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.Picture(Slot::Bed).At(2, 3), 9);
    EXPECT_EQ(document.Picture(mask).At(41, 30), 1);
    const auto* step = dynamic_cast<const RoomCommand*>(document.History().command(0));
    // The step keeps the bed's rectangle from (2, 3) to (41, 30) and the mask's two pixels, each
    // before and after, far less than whole pictures.
    EXPECT_LT(step->Bytes(), 2 * (39 * 28 + 2) + 1024);
    // Refused: a one-pixel patch at x 96, a two-pixel rectangle with one index, and the mask named
    // twice; each throws and changes nothing, as the mask's (0, 0) shows.
    for (const auto& bad : {std::vector{pixel(Slot::Bed, 96, 0, 1)},
                            std::vector{SlotPixels{mask, SlotPatch{{0, 0, 2, 1}, {1}}}},
                            std::vector{pixel(mask, 0, 0, 1), pixel(mask, 1, 0, 1)}}) {
        EXPECT_THROW(document.ChangePixels(bad, QStringLiteral("Pencil"), stroke),
                     std::invalid_argument);
    }
    EXPECT_EQ(document.Picture(mask).At(0, 0), bedMask.At(0, 0));
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(document.Picture(Slot::Bed), bed);
    EXPECT_EQ(document.Picture(mask), bedMask);
    form->Item(Command::Redo)->trigger();
    EXPECT_EQ(document.Picture(mask).At(40, 30), 1);
    EXPECT_EQ(document.Picture(Slot::Bed).At(41, 30), 9);
    // A stroke that outgrows the history's bound drops the older steps and stays one.
    document.SetByteLimit(3000);
    const int wide = document.NewGesture();
    // Twenty pixels on row 70, x from 0 to 95, grow the bed's rectangle across its width.
    for (int x = 0; x < 96; x += 5) {
        document.ChangePixels({pixel(Slot::Bed, x, 70, 3)}, QStringLiteral("Pencil"), wide);
    }
    // Reaching (0, 0) stretches the rectangle from row 0 to row 70.
    document.ChangePixels({pixel(Slot::Bed, 0, 0, 3)}, QStringLiteral("Pencil"), wide);
    ASSERT_EQ(document.History().count(), 1); // the history was built again without the first
    document.ChangePixels({pixel(Slot::Bed, 50, 35, 3)}, QStringLiteral("Pencil"), wide);
    // A pixel inside the rectangle adds no step.
    EXPECT_EQ(document.History().count(), 1);
    document.History().undo();
    // Undo restores both far corners, so the whole grown rectangle was kept.
    EXPECT_EQ(document.Picture(Slot::Bed).At(95, 70), bed.At(95, 70));
    EXPECT_EQ(document.Picture(Slot::Bed).At(0, 0), bed.At(0, 0));
}

// Whichever picture-sized allocation fails while a gesture goes on into a second slot,
// Open, Import all pictures, a change of two slots or of a part and its mask is made,
// the room, the history and the changed mark stay as they were; with enough memory each
// command goes through.
TEST_F(RoomDocumentTest, AFailureInTheMiddleChangesNothing) {
    if (!test::AllocationsCanFail()) {
        GTEST_SKIP() << "allocations cannot be made to fail under AddressSanitizer";
    }
    ASSERT_TRUE(form);
    // One step to keep, so a failed command must leave a count of one and the room marked changed.
    LoadInto(Slot::Bath, Other(Slot::Bath)); // one step to keep
    WriteWholeFile(files.File("other.pac"), test::BuiltInPackage({"Other", "", ""}));
    desktop.folderAnswers.clear();
    // A folder of pictures for Import: the room with another name and another DoorClose picture.
    RoomPackage folderRoom = form->Document->Room();
    folderRoom.texts.name = "From the folder";
    folderRoom.pictures[Slot::DoorClose] = Other(Slot::DoorClose);
    WriteRoomFolder(files.File("pictures"), folderRoom);
    // Two slots and a text: the room's every pixel (a rectangle to keep, before and
    // after), and a mask of another size (a picture to swap).
    RoomPackage twoSlots = form->Document->Room();
    twoSlots.texts.name = "Two slots";
    std::fill(twoSlots.pictures[Slot::Room].pixels.begin(),
              twoSlots.pictures[Slot::Room].pixels.end(), 100);
    twoSlots.pictures[MaskOf(Slot::Bed)] = SlotPicture::Blank(3, 3, 1, MaskColourTable());
    // Then a part and its mask of another size, as a picture with transparency brings them.
    RoomPackage partAndMask = twoSlots;
    partAndMask.pictures[Slot::Bath] =
        SlotPicture::Blank(5, 4, 8, BuiltInPicture(Slot::Bath).colourTable);
    partAndMask.pictures[MaskOf(Slot::Bath)] = SlotPicture::Blank(5, 4, 1, MaskColourTable());
    RoomPackage opened;
    opened.texts.name = "Other";
    opened.pictures = BuiltInPictures();
    // A gesture begun on the bed, so strokeGoesOn continues it into the mask.
    const int stroke = form->Document->NewGesture();
    form->Document->ChangePixels({{Slot::Bed, SlotPatch{{0, 0, 1, 1}, {7}}}},
                                 QStringLiteral("Pencil"), stroke);
    const std::vector<SlotPixels> strokeGoesOn{{Slot::Bed, SlotPatch{{90, 70, 2, 1}, {7, 7}}},
                                               {MaskOf(Slot::Bed), SlotPatch{{5, 5, 1, 1}, {1}}}};
    // The room the stroke should give, from the same patches applied to a copy.
    RoomPackage stroked = form->Document->Room();
    for (const SlotPixels& change : strokeGoesOn) {
        ApplyPatch(stroked.pictures[change.slot], change.after);
    }
    // Each command with the room it must lead to once it goes through.
    const std::tuple<const char*, std::function<void()>, RoomPackage> commands[] = {
        {"stroke",
         [&] { form->Document->ChangePixels(strokeGoesOn, QStringLiteral("Pencil"), stroke); },
         stroked},
        {"open", [&] { form->ReadRoomPackage(files.File("other.pac")); }, opened},
        {"import",
         [&] {
             desktop.folderAnswers.push_back(Chosen("pictures"));
             form->Item(Command::ImportPictures)->trigger();
         },
         ReadRoomFolder(files.File("pictures"))},
        {"two slots", [&] { form->Document->ChangeRoom(twoSlots, QStringLiteral("Change")); },
         twoSlots},
        {"part and mask",
         [&] {
             form->Document->ChangePictures(
                 {{Slot::Bath, partAndMask.pictures[Slot::Bath]},
                  {MaskOf(Slot::Bath), partAndMask.pictures[MaskOf(Slot::Bath)]}},
                 QStringLiteral("Load"));
         },
         partAndMask},
    };
    // Compares only texts and pictures, the parts the commands change.
    const auto holds = [&](const RoomPackage& room) {
        return form->Document->Room().texts == room.texts &&
               form->Document->Room().pictures == room.pictures;
    };
    for (const auto& [name, command, expected] : commands) {
        const RoomPackage before = form->Document->Room();
        const int steps = form->Document->History().count();
        const QString path = form->Document->FilePath();
        const bool changed = form->Document->IsChanged();
        bool done = false;
        // allowed is the number of allocations granted before one fails: 0 fails the first, and it
        // grows until the command completes; each failed try must leave room, step count, changed
        // mark and file path as before.
        for (int allowed = 0; !done && allowed < 100000; ++allowed) {
            test::FailAllocationsAfter(allowed);
            try {
                // What is thrown does not matter; only the state afterwards is checked.
                command();
            } catch (const std::exception&) {
            }
            // -1 lets allocations succeed again before the checks, so the checks themselves cannot
            // fail.
            test::FailAllocationsAfter(-1);
            // Once a command goes through, the next starts from its result, since before is taken
            // afresh.
            done = holds(expected);
            if (!done) {
                ASSERT_TRUE(holds(before)) << name << " " << allowed;
                ASSERT_EQ(form->Document->History().count(), steps) << name << " " << allowed;
                ASSERT_EQ(form->Document->IsChanged(), changed) << name << " " << allowed;
                ASSERT_EQ(form->Document->FilePath(), path) << name << " " << allowed;
            }
        }
        EXPECT_TRUE(done) << name;
    }
}

// A document that goes with changes tells no view: its file and room are gone by then.
TEST(RoomDocumentEnd, TellsNoView) {
    // A document with no parent, given a room and a file path and then changed, so it goes with
    // unsaved changes.
    auto document = std::make_unique<RoomDocument>(nullptr);
    RoomPackage room;
    room.pictures = BuiltInPictures();
    document->Reset(std::move(room), QStringLiteral("/rooms/attic.pac"), TextEncoding::Utf8);
    document->ChangeText(RoomText::Name, "Attic", QStringLiteral("Type"));
    int told = 0;
    // Connected after the change, so only signals sent while the document is destroyed are
    // counted.
    QObject::connect(document.get(), &RoomDocument::StateChanged, [&] { ++told; });
    QObject::connect(&document->History(), &QUndoStack::undoTextChanged, [&] { ++told; });
    // Destruction must send neither StateChanged nor the history's undoTextChanged.
    document.reset();
    EXPECT_EQ(told, 0);
}

} // namespace
} // namespace tessaly
