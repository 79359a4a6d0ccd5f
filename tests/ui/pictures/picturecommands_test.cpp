/*
 * Runs the main form's picture commands end to end: it picks slots, opens and saves picture files,
 * drops files onto slots, and runs the mask and copy commands. The scratch main form's desktop
 * double answers dialogs from queued file, filter and choice answers, and records every message
 * box and question it shows. Each test chooses a slot the way a click does, queues its answers,
 * triggers the command, then checks the recorded texts and the slot's picture. Most tests compare
 * the slot against a copy taken before the command. Some also run the tessaly-pac tool as a child
 * process and require the same picture byte for byte.
 */
#include "core/art/builtinpictures.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "support/bytepatch.h"
#include "ui/shell/slotimage.h"
#include "ui/support/mainformfixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <cstring>
#include <filesystem>

namespace tessaly {
namespace {

using test::Patched;

// Adds a scratch folder for the files the tests write. Its helpers must run in order: Load chooses
// the slot first and queues the file answer before triggering Open, because the open dialog takes
// its answer only when it runs.
class PictureCommandTest : public test::ScratchMainFormTest {
  protected:
    // Returns the written path so it can go straight into Load. Writing the same name again
    // overwrites the file, which lets the loops below reuse one name.
    std::string Write(const std::string& name, const Bytes& bytes) const {
        WriteWholeFile(files.File(name), bytes);
        return files.File(name);
    }
    // Goes through the image's mouse-down handler, as a real click would, so that the slot becomes
    // the current one for every command that follows.
    void Choose(PartSlot slot) { form->WinDayImageMouseDown(form->SlotImages[slot]); }
    void Load(PartSlot slot, const std::string& path) {
        Choose(slot);
        // When nothing is queued the open dialog counts as cancelled, which the save-filter test
        // relies on when it opens the dialog just to read its filters.
        desktop.fileAnswers.push_back(QString::fromStdString(path));
        form->Item(Command::OpenPFile)->trigger();
    }
    // Returns a reference into the form, so it reflects later changes; the "before" values in the
    // tests are copies taken by value.
    const SlotPicture& Picture(PartSlot slot) const { return form->SlotPictureOf(slot); }
    // The questions asked, then the boxes shown.
    QStringList Boxes() const {
        // Each entry is the kind, a colon, then the text, so expected lists check both. All
        // questions come before all boxes, whatever order they were shown in.
        QStringList texts;
        for (const auto& choice : desktop.choices) {
            texts << choice.kind + QLatin1Char(':') + choice.text;
        }
        for (const auto& box : desktop.boxes) {
            texts << box.kind + QLatin1Char(':') + box.text;
        }
        return texts;
    }

    test::ScratchFolder files;
};

// Each case feeds a slot a file its kind refuses or can only convert. Exactly one entry must be
// recorded, its kind prefix followed by the message line, and the picture must still equal the
// copy taken before.
TEST_F(PictureCommandTest, RefusedFilesLeaveTheSlotAndSayWhy) {
    ASSERT_TRUE(form);
    const Bytes picture = EncodeBmp(BuiltInPicture(Slot::DoorClose));
    const Bytes mask = EncodeBmp(BuiltInPicture(MaskOf(Slot::DoorClose)));
    // In the BMP layout the 4 bytes at offset 14 hold the info header's size; writing 12 there
    // marks the old core header.
    const Bytes core = Patched(picture, 14, {12, 0, 0, 0});
    struct Case {
        const char* name;
        Bytes file;
        PartSlot slot;
        long line;
        const char* shown; // a convertible file is offered for conversion
    };
    constexpr PartSlot Door = Slot::DoorClose;
    constexpr PartSlot DoorMask = MaskOf(Door);
    using namespace MessageLine;
    // Offset 28 holds the bits per pixel, as the 24-bit check in the next test confirms. The last
    // case gives a core-header file a depth of 24, yet the expected message is still the
    // core-header one, so the header is judged before the depth.
    const Case cases[] = {
        {"1-bit file for a picture", mask, Door, PictureDepth, "choice:"},
        {"24-bit file for a mask", Patched(picture, 28, {24, 0}), DoorMask, MaskDepth, "warning:"},
        {"compressed 8-bit file for a mask", Patched(picture, 30, {1, 0, 0, 0}), DoorMask,
         Compressed, "warning:"},
        {"core header for a picture", core, Door, CoreHeader, "warning:"},
        {"core header for a mask, depth never looked at", Patched(core, 28, {24, 0}), DoorMask,
         CoreHeader, "warning:"},
    };
    for (const Case& c : cases) {
        // Both records are cleared for each case, so Boxes() holds only what this case produced.
        desktop.boxes.clear();
        desktop.choices.clear();
        const SlotPicture before = Picture(c.slot);
        Load(c.slot, Write("refused.bmp", c.file));
        // No choice answer is queued, so the 1-bit case's conversion offer ends without
        // converting, and the slot must not change.
        EXPECT_EQ(Boxes(), QStringList{c.shown + Message(c.line)}) << c.name;
        EXPECT_EQ(Picture(c.slot), before) << c.name; // the offer answered Cancel
    }
}

// Pictures drawn elsewhere (PNG, 24-bit BMP) come into part and mask slots through the
// offer: parts to the palette's nearest entries, masks by threshold; undo takes it back.
TEST_F(PictureCommandTest, ConvertOfferBringsForeignPicturesIn) {
    ASSERT_TRUE(form);
    // Palette entry 200, so converting into a part maps this pixel back to index 200 exactly.
    // White and black map to WhiteIndex and BlackIndex, giving {200, WhiteIndex, BlackIndex}. Into
    // a mask the threshold turns the same three pixels into {0, 1, 0}.
    const Rgb sky = RoomPalette()[200];
    QImage drawn(3, 1, QImage::Format_ARGB32);
    drawn.setPixel(0, 0, qRgb(sky.red, sky.green, sky.blue));
    drawn.setPixel(1, 0, qRgb(255, 255, 255));
    drawn.setPixel(2, 0, qRgb(0, 0, 0));
    const QString png = QString::fromStdString(files.File("drawn.png"));
    const QString bmp = QString::fromStdString(files.File("drawn24.bmp"));
    ASSERT_TRUE(drawn.save(png, "PNG"));
    // Saving from RGB888 gives a 24-bit BMP. The next assertion checks the depth byte, so the BMP
    // cases really reach the depth refusal and not some other path.
    ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB888).save(bmp, "BMP"));
    ASSERT_EQ(ReadWholeFile(bmp.toStdString())[28], 24);
    struct Case {
        const char* name;
        QString file;
        PartSlot slot;
        QString offer;
        std::vector<std::uint8_t> pixels;
    };
    constexpr PartSlot Bed = Slot::Bed;
    // The PNG cases expect the ConvertOffer fallback text with the file's path filled in. The BMP
    // cases reuse the depth refusals as the offer text.
    const std::string notBmp(MessageLine::ConvertOffer.fallback);
    const Case cases[] = {
        {"PNG into a part",
         png,
         Bed,
         QString::fromStdString(FillLine(notBmp, png.toStdString())),
         {200, WhiteIndex, BlackIndex}},
        {"24-bit BMP into a part",
         bmp,
         Bed,
         Message(MessageLine::PictureDepth),
         {200, WhiteIndex, BlackIndex}},
        {"PNG into a mask",
         png,
         MaskOf(Bed),
         QString::fromStdString(FillLine(notBmp, png.toStdString())),
         {0, 1, 0}},
        {"24-bit BMP into a mask", bmp, MaskOf(Bed), Message(MessageLine::MaskDepth), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        desktop.choices.clear();
        const SlotPicture before = Picture(c.slot);
        // Answer 0 picks the first button, "&Convert", as the button check below confirms.
        desktop.choiceAnswers.push_back([](const QStringList&) { return 0; });
        Load(c.slot, c.file.toStdString());
        EXPECT_EQ(Boxes(), QStringList{"choice:" + c.offer}) << c.name;
        EXPECT_EQ(desktop.choiceButtons.back(), (QStringList{"&Convert", "Cancel"})) << c.name;
        EXPECT_EQ(Picture(c.slot).pixels, c.pixels) << c.name;
        // A converted part is stored at 8 bits per pixel and a converted mask at 1.
        EXPECT_EQ(Picture(c.slot).bitsPerPixel, IsMaskSlot(c.slot) ? 1 : 8) << c.name;
        // A single Undo must restore the exact earlier picture, so each conversion is one history
        // step.
        form->Item(Command::Undo)->trigger();
        EXPECT_EQ(Picture(c.slot), before) << c.name;
    }
}

// A file that is not a bitmap at all is called so, naming it; a picture that would make
// the room larger than a package may hold is refused. The slot stays as it was.
TEST_F(PictureCommandTest, NotABitmapAndTooLargeForTheRoom) {
    // 2000 bytes of 'x' do not start like a bitmap, so the warning names the file.
    ASSERT_TRUE(form);
    const SlotPicture before = Picture(Slot::DoorClose);
    const std::string text = Write("notes.bmp", Bytes(2000, 'x'));
    Load(Slot::DoorClose, text);
    EXPECT_EQ(Boxes(), QStringList{"warning:The file " + QString::fromStdString(text) +
                                   " is not a BMP picture."});
    EXPECT_EQ(Picture(Slot::DoorClose), before);

    desktop.boxes.clear();
    const SlotPicture mask = Picture(MaskOf(Slot::DoorClose));
    // At 1 bit per pixel a 4096-pixel row takes 512 bytes, so this mask holds 2,097,152 bytes of
    // pixels. Only the start of the error text is checked.
    const SlotPicture huge = SlotPicture::Blank(4096, 4096, 1, MaskColourTable());
    Load(MaskOf(Slot::DoorClose), Write("huge.bmp", EncodeBmp(huge)));
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(
        desktop.boxes[0].text.startsWith(QStringLiteral("The picture is too large for the room")))
        << desktop.boxes[0].text.toStdString();
    EXPECT_EQ(Picture(MaskOf(Slot::DoorClose)), mask);
}

// A 90 by 120 picture replaces the built-in size. Its last pixel, (89, 119), is set so that any
// cropping or padding on load would show. An 8-bit mask is taken without a message box and kept at
// 8 bits.
TEST_F(PictureCommandTest, AcceptedFilesTakeTheirSizeAndDepth) {
    ASSERT_TRUE(form);
    SlotPicture larger =
        SlotPicture::Blank(90, 120, 8, BuiltInPicture(Slot::DoorClose).colourTable);
    larger.Set(89, 119, 200);
    Load(Slot::DoorClose, Write("door.bmp", EncodeBmp(larger)));
    EXPECT_EQ(Picture(Slot::DoorClose), larger);
    const SlotPicture eightBitMask = BuiltInPicture(Slot::Table);
    Load(MaskOf(Slot::Table), Write("mask8.bmp", Patched(EncodeBmp(eightBitMask), 60, {7})));
    EXPECT_EQ(Picture(MaskOf(Slot::Table)).bitsPerPixel, 8);
    EXPECT_TRUE(desktop.boxes.empty());

    // The name has no extension and no filter answer is queued, yet the file is read back as a BMP
    // that equals the slot.
    desktop.fileAnswers.push_back(QString::fromStdString(files.File("saved")));
    form->Item(Command::SavePFile)->trigger();
    const SlotPicture saved = ReadBmpFile(files.File("saved"));
    EXPECT_EQ(saved, Picture(MaskOf(Slot::Table))); // written back with 8 bits per pixel
}

// Save: the format follows the filter chosen, BMP first whatever the name; the PNG keeps
// the slot's colour table. The open dialog lists the formats the image readers know.
TEST_F(PictureCommandTest, SavePictureFormatFollowsTheFilter) {
    ASSERT_TRUE(form);
    Choose(MaskOf(Slot::Bed));
    struct Case {
        int filter;
        const char* signature;
    };
    // Filter 0 writes a BMP even though the name ends in .png; filter 1 writes a PNG. Both passes
    // overwrite the same file, so after the loop it holds the PNG.
    for (const Case& c : {Case{0, "BM"}, Case{1, "\x89PNG"}}) {
        desktop.fileAnswers.push_back(QString::fromStdString(files.File("saved.png")));
        desktop.filterAnswers.push_back(c.filter);
        form->Item(Command::SavePFile)->trigger();
        const Bytes saved = ReadWholeFile(files.File("saved.png"));
        // Compares only as many leading bytes as the signature has: 2 for "BM" and 4 for the PNG
        // one.
        EXPECT_EQ(std::string(saved.begin(), saved.begin() + std::strlen(c.signature)),
                  c.signature);
    }
    const QImage png(QString::fromStdString(files.File("saved.png")), "PNG");
    // The slot's image is converted to the PNG's pixel format, so the comparison is by pixels and
    // not by how Qt stores them.
    EXPECT_EQ(png, ToQImage(Picture(MaskOf(Slot::Bed))).convertToFormat(png.format()));
    form->Item(Command::OpenPFile)->trigger(); // cancelled: the dialog shows its filters
    ASSERT_FALSE(desktop.fileDialogFilters.isEmpty());
    // The filter string alternates labels and patterns, separated by '|'. The combined entry must
    // come first, starting with *.bmp, and must list *.png.
    EXPECT_TRUE(desktop.fileDialogFilters.back().startsWith(QStringLiteral("All pictures|*.bmp ")));
    EXPECT_TRUE(desktop.fileDialogFilters.back().contains(QStringLiteral(" *.png")));
}

// A picture drawn elsewhere: a gradient, so that dithering has errors to spread, with a
// see-through corner.
QImage Gradient() {
    // Red grows 10 per column (0 to 230), green 15 per row (0 to 225), and blue falls 5 per column
    // (255 to 140). Alpha is 0 where x + y < 4, which covers 1 + 2 + 3 + 4 = 10 pixels in the
    // top-left corner.
    QImage image(24, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(x * 10, y * 15, 255 - x * 5, x + y < 4 ? 0 : 255));
        }
    }
    return image;
}

// tessaly-pac convert gives a slot the picture the editor's load gives it, for every
// file form the core reads, plain and dithered, for a part, a letter and a mask.
TEST_F(PictureCommandTest, LoadConvertsAsTessalyPacConverts) {
    // Every pass loads each file into each slot through the convert offer, runs the tool on the
    // same file and slot, and compares the tool's BMP output with the slot. The first pass runs
    // with dithering off and the second with it on. The output file is overwritten for every case.
    ASSERT_TRUE(form);
    const QImage drawn = Gradient();
    const QString files3[] = {QString::fromStdString(files.File("drawn.png")),
                              QString::fromStdString(files.File("drawn.jpg")),
                              QString::fromStdString(files.File("drawn24.bmp"))};
    ASSERT_TRUE(drawn.save(files3[0], "PNG"));
    // RGB32 has no alpha channel, so the JPEG writer gets an opaque image.
    ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB32).save(files3[1], "JPEG"));
    ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB888).save(files3[2], "BMP"));
    const QString out = QString::fromStdString(files.File("out.bmp"));
    for (const bool dither : {false, true}) {
        for (const PartSlot slot : {Slot::Room, Slot::Letter2, MaskOf(Slot::Bed)}) {
            for (const QString& file : files3) {
                const std::string name = file.toStdString() + " into " +
                                         std::string(SlotCatalogue(slot).component) +
                                         (dither ? " dithered" : "");
                desktop.choiceAnswers.push_back([](const QStringList&) { return 0; }); // Convert
                Load(slot, file.toStdString());
                QStringList arguments{"convert", file, out, "--slot", QString::number(slot)};
                if (dither) {
                    arguments << "--dither";
                }
                // TESSALY_PAC is the tool's path, fixed at build time. QProcess::execute waits for
                // the tool and returns its exit code, which must be 0.
                ASSERT_EQ(QProcess::execute(QStringLiteral(TESSALY_PAC), arguments), 0) << name;
                EXPECT_EQ(ReadBmpFile(out.toStdString()), Picture(slot)) << name;
            }
        }
        // The option is toggled after each pass: on for the dithered pass, and then off again.
        form->Item(Command::DitherConverted)->trigger();
    }
}

// Config > Dither converted pictures is kept in the settings for the next start.
TEST_F(PictureCommandTest, DitherSettingIsKept) {
    // Triggering the option stores "1" under DitherSettingName. Start() then builds a new form,
    // which reads it back as checked.
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->Item(Command::DitherConverted)->isChecked());
    form->Item(Command::DitherConverted)->trigger();
    EXPECT_EQ(settings.ReadString(DitherSettingName), QStringLiteral("1"));
    Start();
    EXPECT_TRUE(form->Item(Command::DitherConverted)->isChecked());
}

// The three answers are used one per load, in queue order. No (2) leaves the slot as it was, Yes
// (0) takes the file's colour table as it is, and Convert (1) remaps the pixels to the room
// palette. The indices match the button order checked at the end.
TEST_F(PictureCommandTest, PaletteQuestionDecides) {
    ASSERT_TRUE(form);
    SlotPicture recoloured = BuiltInPicture(Slot::Table);
    recoloured.colourTable[3] = Rgb{1, 2, 3};
    const std::string path = Write("table.bmp", EncodeBmp(recoloured));
    const SlotPicture before = Picture(Slot::Table);
    for (int answer : {2, 0, 1}) { // No, Yes, Convert
        desktop.choiceAnswers.push_back([answer](const QStringList&) { return answer; });
    }
    Load(Slot::Table, path);
    EXPECT_EQ(Picture(Slot::Table), before);
    Load(Slot::Table, path);
    EXPECT_EQ(Picture(Slot::Table), recoloured);
    Load(Slot::Table, path); // Convert: entry 3 becomes the palette's entry nearest (1, 2, 3)
    SlotPicture converted = recoloured;
    converted.colourTable = before.colourTable;
    // The palette entry nearest (1, 2, 3) is black, so every pixel of index 3 becomes BlackIndex,
    // and the colour table goes back to the slot's own.
    std::replace(converted.pixels.begin(), converted.pixels.end(), std::uint8_t{3}, BlackIndex);
    EXPECT_EQ(Picture(Slot::Table), converted);
    ASSERT_EQ(desktop.choices.size(), 3u);
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(desktop.choices[0].text, Message(MessageLine::PaletteQuestion));
    EXPECT_EQ(desktop.choiceButtons[0], (QStringList{"&Yes", "&Convert", "&No"}));
}

// Cancel in a conversion's progress window leaves the slot and the history as they were,
// with nothing more asked or shown: a foreign picture before its offer, and a picture
// with a foreign colour table after the palette question's Convert.
TEST_F(PictureCommandTest, ConversionCancelledInItsProgressChangesNothing) {
    ASSERT_TRUE(form);
    QImage drawn(40, 30, QImage::Format_RGB32);
    drawn.fill(qRgb(10, 200, 30));
    const std::string png = files.File("drawn.png");
    ASSERT_TRUE(drawn.save(QString::fromStdString(png), "PNG"));
    SlotPicture recoloured = BuiltInPicture(Slot::Table);
    recoloured.colourTable[3] = Rgb{1, 2, 3};
    const std::string bmp = Write("table.bmp", EncodeBmp(recoloured));
    const std::pair<std::string, QStringList> cases[] = {
        {png, {}},
        {bmp, {"choice:" + Message(MessageLine::PaletteQuestion)}},
    };
    // Only one answer is queued. The PNG's conversion is cancelled before its offer appears, so
    // this Convert answer is used by the second case's palette question.
    desktop.choiceAnswers.push_back([](const QStringList&) { return 1; }); // Convert
    for (const auto& [path, asked] : cases) {
        desktop.choices.clear();
        const SlotPicture before = Picture(Slot::Table);
        QStringList captions;
        // A zero-delay timer fires only once an event loop runs, which happens inside the progress
        // dialog while it converts. It records the dialog's caption and cancels it.
        QTimer::singleShot(0, [&] {
            for (QProgressDialog* progress : form->findChildren<QProgressDialog*>()) {
                captions << progress->labelText();
                progress->cancel();
            }
        });
        Load(Slot::Table, path);
        EXPECT_EQ(captions, QStringList{"Converting the picture..."}) << path;
        EXPECT_EQ(Boxes(), asked) << path;
        EXPECT_EQ(Picture(Slot::Table), before) << path;
        // Undo stays disabled, so the cancelled conversion added nothing to the history.
        EXPECT_FALSE(form->Item(Command::Undo)->isEnabled()) << path;
    }
}

// With the palette file removed, a picture with a changed colour table is loaded as it is. The
// warning joins the message line, a newline, the file's path and the system's error text, and no
// palette question is recorded.
TEST_F(PictureCommandTest, MissingPaletteFileWarnsAndLoads) {
    ASSERT_TRUE(form);
    program.Remove("Qelbpl.dat");
    SlotPicture recoloured = BuiltInPicture(Slot::Room);
    recoloured.colourTable[9] = Rgb{9, 9, 9};
    Load(Slot::Room, Write("room.bmp", EncodeBmp(recoloured)));
    EXPECT_EQ(Boxes(), QStringList{"warning:" + Message(MessageLine::PaletteFileMissing) + "\n" +
                                   QString::fromStdString(program.Path()) +
                                   "/Qelbpl.dat: no such file or folder."});
    EXPECT_EQ(Picture(Slot::Room), recoloured);
}

// A missing file gives a warning. A 4-byte file that has only the "BM" start and a file cut 100
// bytes short each give an error box. The boxes are cleared after the first load, so the two
// errors are counted alone. The slot is unchanged after all three.
TEST_F(PictureCommandTest, UnreadableShortOrBrokenFilesAreReported) {
    ASSERT_TRUE(form);
    const SlotPicture before = Picture(Slot::DoorClose);
    Load(Slot::DoorClose, files.File("missing.bmp"));
    EXPECT_EQ(Boxes(), QStringList{"warning:" + Message(MessageLine::CannotOpenFile) + "\n" +
                                   QString::fromStdString(files.File("missing.bmp")) +
                                   ": no such file or folder."});
    desktop.boxes.clear();
    Load(Slot::DoorClose, Write("short.bmp", Bytes{'B', 'M', 0, 0}));
    Bytes cut = EncodeBmp(BuiltInPicture(Slot::DoorClose));
    cut.resize(cut.size() - 100);
    Load(Slot::DoorClose, Write("cut.bmp", cut));
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(desktop.boxes[1].kind, QStringLiteral("error"));
    EXPECT_EQ(Picture(Slot::DoorClose), before);
}

// A dropped BMP file loads into the slot it falls on; a dropped PNG gets the offer.
TEST_F(PictureCommandTest, DroppedPictureFileLoadsIntoThatSlot) {
    ASSERT_TRUE(form);
    SlotPicture bath = BuiltInPicture(Slot::Bath);
    // Setting one pixel to 77 makes the dropped file differ from the built-in picture, so the
    // check shows that it was really loaded.
    bath.Set(0, 0, 77);
    QImage white(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    // The extensions here are in upper case, so a file is recognised whatever the case of its
    // extension.
    const QString png = QString::fromStdString(files.File("white.PNG"));
    ASSERT_TRUE(white.save(png, "PNG"));
    const auto drop = [&](PartSlot slot, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent event(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the component's handler, as the window system's drag and drop would.
        static_cast<QObject*>(form->SlotImages[slot])->event(&event);
    };
    drop(Slot::Bath, QString::fromStdString(Write("bath.BMP", EncodeBmp(bath))));
    EXPECT_EQ(form->CurrentSlot, Slot::Bath);
    EXPECT_EQ(Picture(Slot::Bath), bath);
    desktop.choiceAnswers.push_back([](const QStringList&) { return 0; });
    drop(Slot::Table, png);
    // The 1x1 white PNG converts to a single WhiteIndex pixel, and exactly one offer was asked.
    EXPECT_EQ(Picture(Slot::Table).pixels, std::vector<std::uint8_t>{WhiteIndex});
    EXPECT_EQ(desktop.choices.size(), 1u);
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    // Plain text and a .pac file both give an empty name, so neither counts as a dropped picture.
    EXPECT_TRUE(DroppedPictureFile(&text).isEmpty());
    QMimeData package;
    package.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/room.pac"))});
    EXPECT_TRUE(DroppedPictureFile(&package).isEmpty());
}

// The door is filled with 100 except for one black pixel at (1, 2). The mask is replaced by a 3x3
// 8-bit picture, so CreateMask has to set both the size and the depth. Only the black pixel
// becomes 1 in the new mask, and the part itself is left unchanged.
TEST_F(PictureCommandTest, MaskCommandsAndCopyFromRoomView) {
    ASSERT_TRUE(form);
    constexpr PartSlot Door = Slot::DoorClose;
    constexpr PartSlot DoorMask = MaskOf(Door);
    SlotPicture door = BuiltInPicture(Door);
    std::fill(door.pixels.begin(), door.pixels.end(), 100);
    door.Set(1, 2, BlackIndex);
    SetPicture(Door, door);
    SetPicture(DoorMask, SlotPicture::Blank(3, 3, 8, BuiltInPicture(Door).colourTable));
    Choose(Door);
    form->Item(Command::CreateMask)->trigger();
    EXPECT_EQ(Picture(DoorMask).bitsPerPixel, 1);
    EXPECT_EQ(Picture(DoorMask).width, 65);
    EXPECT_EQ(Picture(DoorMask).At(1, 2), 1);
    EXPECT_EQ(Picture(DoorMask).At(0, 0), 0);
    EXPECT_EQ(Picture(Door), door);

    Choose(DoorMask);
    form->Item(Command::CopyData)->trigger();
    // CopyData on the mask turns that pixel back to 0.
    EXPECT_EQ(Picture(DoorMask).At(1, 2), 0); // black is not white

    Choose(Slot::Table);
    // CopyImage fills the table slot from the room picture at the table's placement rectangle,
    // shifted by its left and top. TempEmpty checks that no temporary files are left behind.
    form->Item(Command::CopyImage)->trigger();
    const PlacementRect table = form->PlacementRects[Slot::Table];
    EXPECT_EQ(Picture(Slot::Table).At(3, 4), Picture(Slot::Room).At(table.left + 3, table.top + 4));
    EXPECT_TRUE(TempEmpty());
    EXPECT_TRUE(desktop.boxes.empty());
}

TEST_F(PictureCommandTest, MaskCommandWithNoTemporaryFolderChangesNothing) {
    ASSERT_TRUE(form);
    // Points TEMP at a folder that does not exist, so CreateMask cannot use its temporary folder.
    // It shows exactly one error box and leaves the mask unchanged.
    qputenv("TEMP", "/nonexistent/folder");
    const SlotPicture before = Picture(MaskOf(Slot::Bed));
    Choose(Slot::Bed);
    form->Item(Command::CreateMask)->trigger();
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(Picture(MaskOf(Slot::Bed)), before);
}

} // namespace
} // namespace tessaly
