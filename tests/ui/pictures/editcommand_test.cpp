/*
 * Tests the Edit command, which hands a slot's picture to an outside editor program named in a
 * setting, waits while it runs, then takes the result back into the slot or refuses it and keeps
 * the edited file. The editors are small shell scripts written into a scratch tools folder;
 * Patcher scripts overwrite one byte at a fixed offset of the handed file, so a test can change a
 * single header field or pixel. Each test stores the editor setting, selects the slot and triggers
 * the command through Edit. It then checks what the fixture's desktop recorded (boxes, choices,
 * programs run), the slot's picture, and that the scratch folder is left empty. EditorSettingTest
 * drives the editor settings dialog through the desktop's dialog hook.
 */
#include "core/art/builtinpictures.h"
#include "core/base/keptfile.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"
#include "ui/document/roomdocument.h"
#include "ui/pictures/tedsetdlg.h"
#include "ui/shell/programwait.h"
#include "ui/shell/slotimage.h"
#include "ui/support/mainformfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sys/stat.h>

namespace tessaly {
namespace {

class EditCommandTest : public test::ScratchMainFormTest {
  protected:
    // Each editor script lives in this folder, whose name holds a space, so the editor paths given
    // to the setting contain one.
    EditCommandTest() { std::filesystem::create_directory(tools.File("my editor")); }
    // The kept folder is in the real per-user data location, not a scratch folder, so each test
    // removes it on teardown and the next test starts without kept files.
    ~EditCommandTest() override { QDir(KeptFolder()).removeRecursively(); }

    static QString KeptFolder() {
        // The kept subfolder of the application's writable data location; message paths are
        // compared against this string.
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/kept";
    }
    // The message names a file in the kept folder, named after the slot, that holds the
    // edited picture (not the slot's).
    void ExpectKept(const QString& message, PartSlot slot) const {
        const std::string line(MessageLine::EditedPictureKept.fallback);
        // Only the fallback text before %s is fixed, so the check matches that prefix, then the
        // kept folder, then the slot's component name.
        const QString prefix = QString::fromStdString(line.substr(0, line.find("%s")));
        ASSERT_TRUE(message.startsWith(prefix + KeptFolder() + "/" +
                                       QString::fromLatin1(SlotCatalogue(slot).component)))
            << message.toStdString();
        // The path runs from after the prefix to the end of the message, less the one character
        // that follows it.
        const QString path = message.mid(prefix.size()).chopped(1);
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // The kept file must differ from the slot's own BMP encoding, which shows it holds the
        // edited bytes rather than the slot's picture.
        EXPECT_FALSE(FileHolds(path.toStdString(), EncodeBmp(Picture(slot))));
    }

    // A small shell script standing in for an image editor; $1 is the picture file.
    QString Editor(const std::string& name, const std::string& body) const {
        const std::string path = tools.File("my editor/" + name);
        // The sh shebang lets the desktop run the file as a program; the body gets a closing
        // newline.
        const std::string text = "#!/bin/sh\n" + body + "\n";
        // Written whole, then given mode 0755 so it can be executed directly.
        WriteWholeFile(path, Bytes(text.begin(), text.end()));
        ::chmod(path.c_str(), 0755);
        return QString::fromStdString(path);
    }
    // A script that writes bytes into the picture file at an offset.
    QString Patcher(const std::string& name, int offset, int value) const {
        // printf with an octal escape emits one byte of the given value; dd with bs=1 and seek
        // writes it at that byte offset, and conv=notrunc keeps the rest of the file.
        // Patcher(name, 28, 24) writes the byte 030 at offset 28, the BMP bits-per-pixel field.
        return Editor(name, "printf '\\" + Octal(value) + "' | dd of=\"$1\" bs=1 seek=" +
                                std::to_string(offset) + " conv=notrunc 2>/dev/null");
    }
    // Three octal digits with leading zeros, the form printf's backslash escape reads: 24 gives
    // "030" and 200 gives "310".
    static std::string Octal(int value) {
        char text[8];
        std::snprintf(text, sizeof text, "%03o", value);
        return text;
    }
    // An empty editor leaves the stored setting as it is, which is how a test runs with no editor
    // set. The mouse-down selects the slot's image, so the Edit command triggered next acts on
    // that slot.
    void Edit(PartSlot slot, const QString& editor) {
        if (!editor.isEmpty()) {
            settings.WriteString(EditorSettingName, editor);
        }
        form->WinDayImageMouseDown(form->SlotImages[slot]);
        form->Item(Command::Edit)->trigger();
    }
    // Returns a reference into the form, so it follows later changes; tests copy it into a
    // SlotPicture to hold a before state.
    const SlotPicture& Picture(PartSlot slot) const { return form->SlotPictureOf(slot); }

    // Scratch folder for editor scripts and the files they copy or write, apart from temp, the
    // folder the picture is handed out from.
    test::ScratchFolder tools;
};

// Where the kept folder cannot be made, the user is told so, and the edited file stays in
// the scratch folder, named in the message.
TEST_F(EditCommandTest, RefusedEditStaysInScratchWhenItCannotBeKept) {
    ASSERT_TRUE(form);
    // Only the parent is made, so a plain file can take the kept folder's own path and block its
    // creation.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(KeptFolder()).path()));
    WriteWholeFile(KeptFolder().toStdString(), Bytes{1}); // a file where the folder would be
    Edit(Slot::DoorClose, Patcher("deep.sh", 28, 24));
    // The refusal box comes first and the not-kept message last.
    ASSERT_EQ(desktop.boxes.size(), 2u);
    const std::string line(MessageLine::EditedPictureNotKept.fallback);
    const QString prefix = QString::fromStdString(line.substr(0, line.find("%s")));
    const QString text = desktop.boxes.back().text;
    ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
    // The message's first line holds the scratch path, with its closing character dropped; the
    // lines after it start with the kept folder that could not be made.
    const QString path = text.mid(prefix.size()).section(QLatin1Char('\n'), 0, 0).chopped(1);
    EXPECT_TRUE(text.section(QLatin1Char('\n'), 1).startsWith(KeptFolder())) << text.toStdString();
    EXPECT_TRUE(path.startsWith(QString::fromStdString(temp.Path()))) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // Both files lie outside the scratch folders, so the test removes them itself.
    QFile::remove(path);
    QFile::remove(KeptFolder());
}

TEST_F(EditCommandTest, NoEditorSetShowsItsMessageAndWritesNothing) {
    ASSERT_TRUE(form);
    // With an empty editor no setting is written, so none is stored.
    Edit(Slot::DoorClose, QString());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, Message(MessageLine::NoEditorSet));
    EXPECT_TRUE(desktop.programsRun.isEmpty());
    // Nothing was written to the scratch folder either.
    EXPECT_TRUE(TempEmpty());
}

TEST_F(EditCommandTest, EditedPictureComesBackWithTheWindowRestored) {
    ASSERT_TRUE(form);
    form->showMaximized();
    bool minimisedMeanwhile = false;
    // The desktop calls this hook when the editor starts, so it records whether the form was
    // minimised at that moment.
    desktop.whenProgramStarts = [&](ProgramWait&) { minimisedMeanwhile = form->isMinimized(); };
    const QString editor = Patcher("draw.sh", 1078, 200); // the bottom-left pixel
    Edit(Slot::DoorClose, editor);
    // BMP rows are stored bottom-up, so the byte patched at offset 1078 (14-byte file header,
    // 40-byte info header, 256 four-byte colour entries) is the pixel at column 0 of row 108, the
    // bottom row.
    EXPECT_EQ(Picture(Slot::DoorClose).At(0, 108), 200);
    EXPECT_TRUE(minimisedMeanwhile);
    // After the editor returns, the window is back to normal state, not maximised.
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
    ASSERT_EQ(desktop.programsRun.size(), 1);
    // The command line is the editor, a space, then a file in the scratch folder whose name starts
    // with tessaly-.
    EXPECT_TRUE(desktop.programsRun[0].startsWith(
        editor + " " + QString::fromStdString(temp.Path()) + "/tessaly-"));
    EXPECT_TRUE(desktop.programsRun[0].contains(QStringLiteral("/qelb")));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(TempEmpty());
}

// Edits that do not come into the slot are kept in the user's data folder, and the
// message after the refusal names the kept file.
TEST_F(EditCommandTest, RefusedEditsLeaveTheSlotAndAreKept) {
    ASSERT_TRUE(form);
    const std::string png = tools.File("drawn.png");
    // A 2x2 PNG that the png.sh case copies over the handed file.
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(QString::fromStdString(png), "PNG"));
    // box holds the expected first message as kind:text; kept says whether a second box should
    // name a kept file.
    struct Case {
        const char* name;
        QString editor;
        PartSlot slot;
        QString box;
        bool kept;
    };
    constexpr PartSlot Door = Slot::DoorClose;
    using namespace MessageLine;
    const Case cases[] = {
        {"24 bits for a picture", Patcher("deep.sh", 28, 24), Door,
         "warning:" + Message(PictureDepth), true},
        {"24 bits for a mask", Patcher("deep.sh", 28, 24), MaskOf(Door),
         "warning:" + Message(MaskDepth), true},
        {"RLE compressed", Patcher("rle.sh", 30, 1), Door, "warning:" + Message(Compressed), true},
        // Past every reader's limit: moved, never read into memory.
        {"24 bits, 70 MB",
         Editor("big.sh", "printf '\\030' | dd of=\"$1\" bs=1 seek=28 conv=notrunc "
                          "2>/dev/null && truncate -s 70M \"$1\""),
         Door, "warning:" + Message(PictureDepth), true},
        {"file deleted", Editor("rm.sh", "rm \"$1\""), Door,
         "warning:" + Message(ScratchUnopenable), false},
        {"changed colour table, No", Patcher("colour.sh", 60, 1), Door,
         "choice:" + Message(PaletteQuestion), true},
        {"saved as PNG, Cancel", Editor("png.sh", "cp \"" + png + "\" \"$1\""), Door,
         "choice:" + QString::fromUtf8(ConvertOffer.fallback), true},
    };
    // The cases share one form, so boxes and choices are cleared each round, and each refusal must
    // leave the slot as it was.
    for (const Case& c : cases) {
        desktop.boxes.clear();
        desktop.choices.clear();
        const SlotPicture before = Picture(c.slot);
        Edit(c.slot, c.editor);
        // A question is recorded in choices, not boxes, so when one was asked it is the first
        // message; otherwise the first box's kind and text are taken.
        const QString first = desktop.choices.empty()
                                  ? desktop.boxes.front().kind + ":" + desktop.boxes.front().text
                                  : "choice:" + desktop.choices.front().text;
        // Only the text before %s is compared, since the rest carries a path or value.
        EXPECT_TRUE(first.startsWith(c.box.section(QStringLiteral("%s"), 0, 0))) << c.name;
        // Kept cases end with a box naming the kept file; a deleted file leaves nothing to keep,
        // so only one message comes.
        ASSERT_EQ(desktop.boxes.size() + desktop.choices.size(), c.kept ? 2u : 1u) << c.name;
        EXPECT_EQ(Picture(c.slot), before) << c.name;
        EXPECT_TRUE(TempEmpty()) << c.name;
        if (c.kept) {
            // The last box is the one naming the kept file.
            ExpectKept(desktop.boxes.back().text, c.slot);
        }
    }
}

// An editor that saves another form: the offer converts it, as one step that undo takes
// back.
TEST_F(EditCommandTest, EditInAnotherFormConvertsOnRequest) {
    ASSERT_TRUE(form);
    // White then black, so the converted slot should hold WhiteIndex then BlackIndex.
    QImage drawn(2, 1, QImage::Format_RGB32);
    drawn.setPixel(0, 0, qRgb(255, 255, 255));
    drawn.setPixel(1, 0, qRgb(0, 0, 0));
    const std::string png = tools.File("drawn.png");
    ASSERT_TRUE(drawn.save(QString::fromStdString(png), "PNG"));
    const SlotPicture before = Picture(Slot::Bath);
    // Answers the conversion offer with its first button, which here converts.
    desktop.choiceAnswers.push_back([](const QStringList&) { return 0; });
    Edit(Slot::Bath, Editor("png.sh", "cp \"" + png + "\" \"$1\""));
    EXPECT_EQ(Picture(Slot::Bath).pixels, (std::vector<std::uint8_t>{WhiteIndex, BlackIndex}));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(TempEmpty());
    // A single undo restores the whole picture, so the conversion was one step.
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(Slot::Bath), before);
}

// A language set that lacks the refusal's message line: the error names the line, and
// the edit is kept all the same.
TEST_F(EditCommandTest, AnEditKeptWhenItsMessageLineIsMissing) {
    // The set's message lines are written with their count ending at Compressed, the line the RLE
    // refusal below would show.
    program.WriteNumberedLanguageSet("xx", MenuLine::BaseCount, LabelLine::BaseCount,
                                     MessageLine::Compressed);
    StoreLanguage(QStringLiteral("xx"));
    // Start runs the program again so it reads the stored language.
    ASSERT_TRUE(Start());
    Edit(Slot::DoorClose, Patcher("rle.sh", 30, 1));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    // Here the kept message comes first and the error about the missing line second.
    ExpectKept(desktop.boxes[0].text, Slot::DoorClose);
    EXPECT_EQ(desktop.boxes[1].kind, QStringLiteral("error"));
    EXPECT_TRUE(TempEmpty());
}

// An editor that hands the file to a copy of itself and returns at once: the question
// comes, and Read it again (once the author has saved) brings the change in.
TEST_F(EditCommandTest, QuickReturnAsksAndReadItAgainBringsTheLaterSave) {
    ASSERT_TRUE(form);
    // The script touches this file once its delayed write is done, which tells the test the save
    // happened.
    const std::string saved = tools.File("saved");
    // The script starts a background subshell and exits at once; a second later the subshell
    // writes 200 (octal 310) into the bottom-left pixel.
    const QString editor = Editor(
        "handover.sh", "(sleep 1; printf '\\310' | dd of=\"$1\" bs=1 seek=1078 conv=notrunc; "
                       "touch '" +
                           saved + "') >/dev/null 2>&1 &");
    desktop.choiceAnswers.push_back([&](const QStringList& buttons) {
        EXPECT_EQ(buttons, QStringList({"&Read it again", "&Leave the slot"}));
        // Before choosing Read it again, waits up to 10 seconds in 20 ms steps for the background
        // save, so the second read sees it.
        for (int waited = 0; waited < 10000 && !std::filesystem::exists(saved); waited += 20) {
            QTest::qSleep(20);
        }
        return 0;
    });
    Edit(Slot::DoorClose, editor);
    ASSERT_EQ(desktop.choices.size(), 1u);
    // The question names the picture file.
    EXPECT_TRUE(desktop.choices[0].text.contains(QStringLiteral("/qelb")));
    EXPECT_EQ(Picture(Slot::DoorClose).At(0, 108), 200);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(TempEmpty());
}

// Leave the slot: nothing is taken back, so no colour test either (the letters' own
// colour tables differ from the palette file).
TEST_F(EditCommandTest, QuickReturnUnchangedAndLeftKeepsTheSlot) {
    ASSERT_TRUE(form);
    // Exits with status 3 at once without touching the file, so the quick-return question comes
    // for each slot.
    const QString nothing = Editor("nothing.sh", "exit 3");
    for (PartSlot slot : {MaskOf(Slot::Post), Slot::Letter1}) {
        const SlotPicture before = Picture(slot);
        Edit(slot, nothing);
        EXPECT_EQ(Picture(slot), before) << slot;
    }
    // One question per slot, and no box, since nothing was read back.
    EXPECT_EQ(desktop.choices.size(), 2u);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_FALSE(form->Document->IsChanged());
    EXPECT_TRUE(TempEmpty());
}

TEST_F(EditCommandTest, AnEditorThatCannotStartIsReported) {
    ASSERT_TRUE(form);
    // A text file that is not made executable, so starting it fails.
    const std::string notAProgram = tools.File("my editor/readme.txt");
    WriteWholeFile(notAProgram, Bytes{'h', 'i'});
    const SlotPicture before = Picture(Slot::DoorClose);
    Edit(Slot::DoorClose, QString::fromStdString(notAProgram));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(desktop.boxes[0].text.contains(QString::fromStdString(notAProgram)));
    // The window is back in normal state even though the editor never ran.
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
    EXPECT_EQ(Picture(Slot::DoorClose), before);
    EXPECT_TRUE(TempEmpty());
}

TEST_F(EditCommandTest, AnUnreadableAcceptedFileIsKept) {
    ASSERT_TRUE(form);
    // 8 bits, uncompressed, palette as before: accepted, but the rows are gone.
    Edit(Slot::DoorClose,
         Editor("cut.sh", "head -c 2000 \"$1\" > \"$1.cut\" && mv \"$1.cut\" \"$1\""));
    // The kept message first, then an error for the accepted file whose rows could not be read.
    ASSERT_EQ(desktop.boxes.size(), 2u);
    ExpectKept(desktop.boxes[0].text, Slot::DoorClose);
    EXPECT_EQ(desktop.boxes[1].kind, QStringLiteral("error"));
    EXPECT_TRUE(TempEmpty());
}

// The setting's words, then the picture's path: a program named with arguments.
TEST_F(EditCommandTest, AnEditorCommandWithArgumentsGetsThePathLast) {
    ASSERT_TRUE(form);
    const std::string seen = tools.File("seen");
    // The script writes each argument followed by |, so the words it received can be read back
    // exactly.
    const QString script = Editor("args.sh", "printf '%s|' \"$@\" > '" + seen + "'");
    // Single quotes keep the script path whole despite the space in its folder; the double-quoted
    // two words stay one argument.
    Edit(Slot::DoorClose, "'" + script + "' -n \"two words\"");
    const Bytes words = ReadWholeFile(seen);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(words.data()),
                                           static_cast<qsizetype>(words.size()));
    // The picture's path comes last, after -n and the two words.
    EXPECT_TRUE(text.startsWith("-n|two words|" + QString::fromStdString(temp.Path())))
        << text.toStdString();
    desktop.choices.clear();
    // An unclosed quote cannot be split into words, so the command is refused and the message
    // quotes the setting as typed.
    Edit(Slot::DoorClose, QStringLiteral("paint 'open"));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QString::fromUtf8(MessageLine::EditorCommandUnreadable.fallback)
                  .replace(QStringLiteral("%s"), "paint 'open"));
    EXPECT_TRUE(TempEmpty());
}

// With the PNG setting, a part goes out with its mask as one PNG with transparency, and
// the picture that comes back sets both as one step.
TEST_F(EditCommandTest, PngHandOverTakesPartAndMaskBackAsOneStep) {
    ASSERT_TRUE(form);
    // Turns on the PNG hand-over for this test.
    settings.WriteString(EditorPngSettingName, QStringLiteral("1"));
    const PartSlot table = Slot::Table;
    const SlotPicture part = Picture(table);
    // A mask covering only the top-left pixel on a transparent field, so the handed PNG's alpha
    // has both states.
    RgbaPicture covered = RgbaPicture::Transparent(part.width, part.height);
    covered.Set(0, 0, Rgb{0, 0, 0});
    form->Document->ChangePicture(MaskOf(table), MaskFromAlpha(covered), "mask");
    const SlotPicture mask = Picture(MaskOf(table));
    // A 3x2 picture, sized apart from the part, with one black and one white pixel and the rest
    // transparent.
    RgbaPicture edited = RgbaPicture::Transparent(3, 2);
    edited.Set(0, 0, Rgb{0, 0, 0});       // black outline: covered, no hole
    edited.Set(1, 0, Rgb{255, 255, 255}); // white
    const std::string drawn = tools.File("drawn.png");
    WriteWholeFile(drawn, EncodePngWithAlpha(edited));
    const std::string handed = tools.File("handed.png");
    // The script copies the handed PNG out for inspection, then replaces it with the drawn one.
    Edit(table, Editor("png.sh", "cp \"$1\" '" + handed + "' && cp '" + drawn + "' \"$1\""));
    EXPECT_TRUE(desktop.programsRun[0].endsWith(QStringLiteral(".png")));
    const RgbaPicture out = DecodePng(ReadWholeFile(handed));
    // The handed file must equal the part combined with its mask.
    const RgbaPicture expected = PartWithMaskPicture(part, mask);
    EXPECT_EQ(out.rgba, expected.rgba);
    EXPECT_TRUE(HasTransparency(out));
    EXPECT_TRUE(desktop.boxes.empty());
    const SlotPicture& newPart = Picture(table);
    const SlotPicture& newMask = Picture(MaskOf(table));
    ASSERT_EQ(newPart.width, 3);
    ASSERT_EQ(newMask.width, 3);
    EXPECT_EQ(newPart.At(0, 0), BlackIndex);
    EXPECT_EQ(newPart.At(1, 0), WhiteIndex);
    EXPECT_EQ(newMask, MaskFromAlpha(edited));
    // The mask follows the edited alpha: (0,0) is covered and (2,0) transparent, so the two
    // differ.
    EXPECT_NE(newMask.At(0, 0), newMask.At(2, 0));
    EXPECT_TRUE(TempEmpty());
    // One undo restores both part and mask, so they changed as one step.
    form->Item(Command::Undo)->trigger();
    EXPECT_EQ(Picture(table), part);
    EXPECT_EQ(Picture(MaskOf(table)), mask);
}

// While the editor runs the window keeps handling events (a timer fires), takes no
// command (the undo key does nothing) and refuses to close with a message; the edit then
// comes in.
TEST_F(EditCommandTest, TheWindowStaysAliveButIdleWhileTheEditorRuns) {
    ASSERT_TRUE(form);
    const SlotPicture before = Picture(Slot::DoorHalf);
    // A change to another slot gives undo something to take back, so a working Ctrl+Z would show.
    form->Document->ChangePicture(Slot::DoorHalf, Picture(Slot::DoorClose), "step");
    bool fired = false;
    desktop.whenProgramStarts = [&](ProgramWait& wait) {
        // Parented to the form, the 200 ms timer can fire during the one-second script only if
        // events are being handled.
        QTimer::singleShot(200, form.get(), [&] {
            fired = true;
            EXPECT_TRUE(wait.isVisible());
            EXPECT_FALSE(form->isEnabled());
            // Ctrl+Z while waiting must leave DoorHalf changed.
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_NE(Picture(Slot::DoorHalf), before);
            // close is refused, and its message is the one box checked after the edit.
            EXPECT_FALSE(form->close());
        });
    };
    Edit(Slot::DoorClose,
         Editor("slow.sh", "sleep 1; printf '\\310' | dd of=\"$1\" bs=1 seek=1078 conv=notrunc"));
    EXPECT_TRUE(fired);
    EXPECT_EQ(Picture(Slot::DoorClose).At(0, 108), 200);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text,
              QString::fromUtf8(MessageLine::StillWaitingForEditor.fallback));
    EXPECT_TRUE(TempEmpty());
}

// Stop waiting: nothing comes in, and the picture file stays where the editor has it.
TEST_F(EditCommandTest, StopWaitingKeepsThePictureFile) {
    ASSERT_TRUE(form);
    const SlotPicture before = Picture(Slot::DoorClose);
    desktop.whenProgramStarts = [&](ProgramWait& wait) {
        // Presses Stop after 100 ms, long before the three-second script ends.
        QTimer::singleShot(100, &wait, [&wait] { wait.StopBtn->click(); });
    };
    Edit(Slot::DoorClose, Editor("long.sh", "sleep 3"));
    EXPECT_EQ(Picture(Slot::DoorClose), before);
    EXPECT_TRUE(form->isEnabled());
    ASSERT_EQ(desktop.boxes.size(), 1u);
    const std::string line(MessageLine::StoppedWaiting.fallback);
    const QString prefix = QString::fromStdString(line.substr(0, line.find("%s")));
    const QString text = desktop.boxes[0].text;
    ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
    // The path runs from after the prefix up to the first colon.
    const QString path = text.mid(prefix.size()).section(QLatin1Char(':'), 0, 0);
    EXPECT_TRUE(path.startsWith(QString::fromStdString(temp.Path()))) << path.toStdString();
    // The file still holds the picture as handed out, since the script never changed it.
    EXPECT_TRUE(FileHolds(path.toStdString(), EncodeBmp(before)));
    QFile::remove(path);
}

class EditorSettingTest : public EditCommandTest {
  protected:
    // The desktop calls the hook when a dialog opens; it must be set before the trigger, since the
    // dialog opens during it.
    void WithDialog(const std::function<void(TEdSetDlg&)>& action) {
        desktop.onDialog = [&](QDialog& dialog) { action(dynamic_cast<TEdSetDlg&>(dialog)); };
        form->Item(Command::EditorSet)->trigger();
    }
};

TEST_F(EditorSettingTest, ShowsTheStoredPathAndStoresOnlyOnOk) {
    ASSERT_TRUE(form);
    settings.WriteString(EditorSettingName, QStringLiteral("/usr/bin/old editor"));
    // The answer the file chooser gives when Open is clicked.
    desktop.fileAnswers = {QStringLiteral("/opt/paint/paint")};
    WithDialog([&](TEdSetDlg& dialog) {
        EXPECT_EQ(dialog.Editor->text(), QStringLiteral("/usr/bin/old editor"));
        dialog.OpnBtn->click();
        EXPECT_EQ(dialog.Editor->text(), QStringLiteral("/opt/paint/paint"));
        // Choosing a file changes only the field; the setting keeps the old path until OK.
        EXPECT_EQ(settings.ReadString(EditorSettingName), QStringLiteral("/usr/bin/old editor"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape does not close the dialog.
        EXPECT_TRUE(dialog.isVisible());
        dialog.OkBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(settings.ReadString(EditorSettingName), QStringLiteral("/opt/paint/paint"));
}

TEST_F(EditorSettingTest, ThePngSettingIsShownAndStoredWithOk) {
    ASSERT_TRUE(form);
    // An editor is stored; with no PNG setting stored the box starts unchecked, and each later
    // round shows what the round before stored.
    settings.WriteString(EditorSettingName, QStringLiteral("gimp -n"));
    for (const bool on : {true, false}) {
        WithDialog([&](TEdSetDlg& dialog) {
            EXPECT_EQ(dialog.PngSetting->isChecked(), !on);
            dialog.PngSetting->setChecked(on);
            dialog.OkBtn->click();
        });
        EXPECT_EQ(settings.ReadString(EditorPngSettingName),
                  on ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// OK with an empty field leaves the dialog open; Cancel then closes it without storing the typed
// text.
TEST_F(EditorSettingTest, EmptyOkDoesNothingAndCancelStoresNothing) {
    ASSERT_TRUE(form);
    WithDialog([&](TEdSetDlg& dialog) {
        EXPECT_TRUE(dialog.Editor->text().isEmpty());
        dialog.OkBtn->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Editor->setText(QStringLiteral("/typed/but/cancelled"));
        dialog.CancelBtn->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(settings.ReadString(EditorSettingName).has_value());
}

TEST_F(EditorSettingTest, TakesItsTextsFromTheLanguageSet) {
    program.WriteNumberedLanguageSet("xx");
    StoreLanguage(QStringLiteral("xx"));
    ASSERT_TRUE(Start());
    WithDialog([&](TEdSetDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), test::NumberedLine("label", LabelLine::EditorCaption));
        EXPECT_EQ(dialog.OpnBtn->text(), test::NumberedLine("label", LabelLine::EditorOpnBtn));
        // The field and Open button take the language set's face, while OK keeps MS Sans Serif and
        // Cancel its plain text.
        EXPECT_EQ(dialog.OpnBtn->font().family(), QStringLiteral("Test Face"));
        EXPECT_EQ(dialog.Editor->font().family(), QStringLiteral("Test Face"));
        EXPECT_EQ(dialog.OkBtn->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(dialog.CancelBtn->text(), QStringLiteral("Cancel"));
    });
}

} // namespace
} // namespace tessaly
