/*
 * Holds TMainForm's commands on a slot's picture: loading with its format and palette checks,
 * saving as BMP or PNG, copying from the room view, and deriving a mask. Loading reads only the
 * file's first 1078 bytes and judges them with CheckPictureBytes twice: once for format and depth,
 * then, for a non-mask slot, against the palette file. A file in another format, or a refused BMP,
 * goes to OfferConversion, and a foreign colour table goes to the palette question. Every change
 * to a slot passes through ChangeSlotPicture, named after the menu action that made it. Mask
 * derivation goes through a scratch BMP file.
 */
#include "core/base/datafiles.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/derivedpictures.h"
#include "core/pictures/picturecheck.h"
#include "ui/pictures/imageconversion.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/slotimage.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>

namespace tessaly {
namespace {

// The save dialog's filters: BMP, then PNG.
constexpr int PngFilterIndex = 1;

// The tested fields end with the colour table at byte 1077.
constexpr std::size_t TestedBytes = 1078;

// The message line of each refusal.
long RefusalLine(PictureVerdict verdict) {
    // Any verdict not named here falls to the mask-depth line. CheckPictureFile calls this only
    // after Accepted, NotABitmap and TooShort have been handled.
    switch (verdict) {
    case PictureVerdict::CoreHeader:
        return MessageLine::CoreHeader;
    case PictureVerdict::PictureDepth:
        return MessageLine::PictureDepth;
    case PictureVerdict::Compressed:
        return MessageLine::Compressed;
    default:
        return MessageLine::MaskDepth;
    }
}

} // namespace

PictureCheckResult TMainForm::CheckPictureFile(const std::string& path, PartSlot slot,
                                               SlotPicture& converted, long unopenable) {
    // The verdicts are drawn from these bytes alone; the whole file is read only to convert it or,
    // after acceptance, by the caller.
    Bytes start;
    try {
        start = ReadFileStart(path, TestedBytes);
    } catch (const FileOpenError& error) {
        ShowMessageText(
            FileReasonText(MessageTexts.Line(unopenable), error.Subject(), error.Reason()));
        return PictureCheckResult::Unopenable;
    }
    // Without a palette, this pass judges only the header, depth and compression; the colour table
    // is compared in the second pass below.
    const PictureVerdict verdict = CheckPictureBytes(start, slot, std::nullopt);
    // A short file that does not look like BMP is treated as another format and offered for
    // conversion. A short file that does look like BMP throws below instead.
    if (verdict == PictureVerdict::NotABitmap ||
        (verdict == PictureVerdict::TooShort && !LooksLikeBmp(start))) {
        return OfferConversion(
            path, slot, FillLine(AddedLineText(MessageTexts, MessageLine::ConvertOffer), path),
            FillLine(AddedLineText(MessageTexts, MessageLine::NotABitmap), path), converted);
    }
    if (verdict == PictureVerdict::TooShort) {
        // The error leaves this method, and converted is not touched.
        throw PlatformError("Invalid bitmap: the file " + path + " is too short");
    }
    // For a refused BMP, the refusal text serves both as the offer and as the message shown when
    // conversion fails.
    if (verdict != PictureVerdict::Accepted) {
        const std::string refusal = MessageTexts.Line(RefusalLine(verdict));
        return OfferConversion(path, slot, refusal, refusal, converted);
    }
    // A mask slot is accepted here, so it never reads the palette file and never sees the palette
    // question.
    if (IsMaskSlot(slot)) {
        return PictureCheckResult::Accepted;
    }
    std::optional<Bytes> palette;
    try {
        // A missing palette file is reported, but the picture is still accepted unchanged.
        palette = ReadPaletteFile(ProgramDir);
    } catch (const FileOpenError& error) {
        ShowMessageText(FileReasonText(MessageTexts.Line(MessageLine::PaletteFileMissing),
                                       error.Subject(), error.Reason()));
        return PictureCheckResult::Accepted;
    }
    // The second pass compares the colour table with the palette file, and only PaletteDiffers
    // leads on to the question.
    if (CheckPictureBytes(start, slot, std::span<const std::uint8_t>(*palette)) !=
        PictureVerdict::PaletteDiffers) {
        return PictureCheckResult::Accepted;
    }
    // Yes keeps the file as it is, No declines it, and Convert falls through to the conversion
    // below.
    switch (AskPaletteQuestion()) {
    case PaletteAnswer::Yes:
        return PictureCheckResult::Accepted;
    case PaletteAnswer::No:
        return PictureCheckResult::Declined;
    case PaletteAnswer::Convert:
        break;
    }
    // The whole file is converted for the slot's target, with the palette just read.
    converted = ConvertImageFileForSlot(ReadWholeFile(path), ConversionTargetFor(slot, *palette));
    return PictureCheckResult::Converted;
}

// Only Accepted and Converted change the slot. Refused, Declined, Unopenable and the rest fall to
// default and leave it as it was.
void TMainForm::LoadPictureFile(const std::string& path) {
    SlotPicture converted;
    switch (CheckPictureFile(path, CurrentSlot, converted, MessageLine::CannotOpenFile)) {
    case PictureCheckResult::Accepted:
        // An accepted file is read again, this time in full, as a BMP.
        ChangeSlotPicture(CurrentSlot, ReadBmpFile(path), *OpenPFile);
        return;
    case PictureCheckResult::Converted:
        ChangeSlotPicture(CurrentSlot, std::move(converted), *OpenPFile);
        return;
    default:
        return;
    }
}

void TMainForm::OpenPFileClick() {
    // The filters are rebuilt before each Execute, so the image plug-ins load only when the dialog
    // is first used.
    ShowPictureFilters();
    if (OpenPictureDialog.Execute()) {
        LoadPictureFile(Narrow(OpenPictureDialog.FileName()));
    }
}

// The open dialog's filters: every picture the image readers read (BMP first), then BMP
// alone. Asking the readers loads every image plug-in, so this is done as the dialog
// opens, not when the window starts.
void TMainForm::ShowPictureFilters() {
    // BMP is listed first, and duplicates are dropped. A reader format "BMP" becomes "*.bmp" and
    // is skipped, while "jpeg" and "jpg" stay as two patterns.
    QStringList patterns{QStringLiteral("*.bmp")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(pattern)) {
            patterns << pattern;
        }
    }
    const QString all = Wide(AddedLineText(LabelTexts, LabelLine::AllPictures));
    // The filter text alternates caption and patterns, which gives two filters: all pictures, then
    // "*.bmp" alone.
    OpenPictureDialog.SetFilter(all + QLatin1Char('|') + patterns.join(QLatin1Char(' ')) +
                                QStringLiteral("|*.bmp|*.bmp"));
}

// The format follows the filter chosen: BMP (the first), or PNG with the slot's colour
// table.
void TMainForm::SavePFileClick() {
    if (!SavePictureDialog.Execute()) {
        return;
    }
    const std::string path = Narrow(SavePictureDialog.FileName());
    // Every filter index other than PNG's writes BMP.
    if (SavePictureDialog.FilterIndex() != PngFilterIndex) {
        WriteBmpFile(SlotPictureOf(CurrentSlot), path);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is encoded into memory first, so a failed encode throws FileCreateError before
    // anything is written at path.
    buffer.open(QIODevice::WriteOnly);
    if (!ToQImage(SlotPictureOf(CurrentSlot)).save(&buffer, "PNG")) {
        throw FileCreateError(path);
    }
    WriteFileAtomically(path, Bytes(png.begin(), png.end()));
}

void TMainForm::CopyImageClick() {
    // The room view's picture is copied into the slot over the rectangle of the slot's placement,
    // with the slot's present picture as the base.
    const PartSlot n = CurrentSlot;
    ChangeSlotPicture(
        n, CopyFromRoomView(SlotPictureOf(Slot::Room), PlacementRects[n], SlotPictureOf(n)),
        *CopyImage);
}

void TMainForm::DeriveMask(PartSlot from, PartSlot into, SlotPicture (*derive)(const SlotPicture&),
                           const QAction& command) {
    // The slot's picture is written to a scratch BMP file and read back before derive sees it.
    const std::string temporary = ScratchFolderPath(PictureScratchPath);
    // remove lives until the function returns, which is past the ReadBmpFile call.
    const RemoveFileOnExit remove = WriteScratchBmpFile(SlotPictureOf(from), temporary);
    ChangeSlotPicture(into, derive(ReadBmpFile(temporary)), command);
}

// The mask is made from the current slot's picture and goes into that slot's mask slot.
void TMainForm::CreateMaskClick() {
    DeriveMask(CurrentSlot, MaskOf(CurrentSlot), MakeMask, *CreateMask);
}

void TMainForm::CopyDataClick() {
    // This is the reverse direction: the current slot receives the picture from the slot PictureOf
    // names for it, passed through CopyAsMask.
    DeriveMask(PictureOf(CurrentSlot), CurrentSlot, CopyAsMask, *CopyData);
}

} // namespace tessaly
