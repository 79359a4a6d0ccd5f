/*
 * Checks a picture file destined for a slot, offers conversion through the image readers, and puts
 * the result into the slot; TMainForm's state is reached through the form argument.
 * CheckPictureFile reads the file's first 1078 bytes and judges them twice with CheckPictureBytes,
 * first for format and then against the palette file. A file in another format, or a refused BMP,
 * goes to OfferConversion, which converts first and asks afterwards. A foreign colour table goes
 * to AskPaletteQuestion. Every conversion runs through ConvertWithProgress, whose callback drives
 * a delayed, cancellable progress window. The resulting ConvertedPicture may carry a mask, which
 * TakeConvertedPicture stores together with the picture in one step.
 */
#include "ui/pictures/picturefile.h"

#include "core/base/datafiles.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/i18n/languagelines.h"
#include "core/pictures/picturecheck.h"
#include "ui/pictures/imageconversion.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace tessaly {
namespace {

// How long a conversion runs before its progress window shows, in milliseconds.
constexpr int ConversionProgressDelay = 500;

// The conversion offer's buttons are Convert and Cancel; Cancel answers Enter too, so
// that a slot is replaced only by a choice.
constexpr int CancelOfOffer = 1;

// The tested fields end with the colour table at byte 1077.
constexpr std::size_t TestedBytes = 1078;

// The offer to convert a refused BMP file that Convert takes in: the set's added line, or
// for a set without it the refusal itself.
std::string OfferOfRefusal(const TextList& messages, long refusal) {
    // Only the CoreHeader and Compressed refusals have a dedicated offer line. That line is used
    // only if the text list reaches its index and the line is not empty; a shorter list, as from
    // an older language set, falls back to the refusal.
    const AddedLine* offer =
        refusal == MessageLine::CoreHeader   ? &MessageLine::CoreHeaderConvertOffer
        : refusal == MessageLine::Compressed ? &MessageLine::CompressedConvertOffer
                                             : nullptr;
    if (offer && offer->index < static_cast<long>(messages.Count()) &&
        !messages.Line(offer->index).empty()) {
        return messages.Line(offer->index);
    }
    return messages.Line(refusal);
}

// The message line of each refusal.
long RefusalLine(PictureVerdict verdict) {
    // Any verdict not named here falls to the mask-depth line. The caller reaches this only after
    // Accepted, NotABitmap and TooShort have been handled.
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

// The file converted for the slot. A conversion that takes longer than a moment shows a
// window-modal progress window; its Cancel throws ConversionCancelled. Until the window
// shows, the window's input waits, so that no other command starts meanwhile.
ConvertedPicture ConvertWithProgress(TMainForm& form, const std::string& path, PartSlot slot,
                                     const std::optional<Bytes>& palette) {
    // The dialog is window-modal and shows only after ConversionProgressDelay. autoReset is off,
    // so reaching the last row does not reset the dialog while the conversion is still returning.
    QProgressDialog progress(&form);
    progress.setWindowModality(Qt::WindowModal);
    progress.setLabelText(Wide(AddedLineText(form.LabelTexts, LabelLine::ConversionProgress)));
    progress.setCancelButtonText(Wide(AddedLineText(form.LabelTexts, LabelLine::CancelButton)));
    progress.setMinimumDuration(ConversionProgressDelay);
    progress.setAutoReset(false);
    ConversionTarget target = ConversionTargetFor(form, slot, palette);
    // The converter calls this as rows are done, for example (30, 120), and each call sets the
    // maximum. Until the window shows, user input is left queued. Returning false after Cancel is
    // how the converter learns to stop.
    target.progress = [&progress](int done, int rows) {
        progress.setMaximum(rows);
        progress.setValue(done);
        QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
        return !progress.wasCanceled();
    };
    return ConvertImageFileForSlot(ReadWholeFile(path), target);
}

// A picture the checks refuse is converted first, so that the offer is made only for a
// file the image readers can read; for any other the refusal is shown as before.
PictureCheckResult OfferConversion(TMainForm& form, const std::string& path, PartSlot slot,
                                   const std::string& offer, const std::string& refusal,
                                   ConvertedPicture& converted) {
    // The result is kept in an optional so that no picture exists unless the conversion finishes.
    std::optional<ConvertedPicture> picture;
    try {
        // When the palette file cannot be opened, the conversion runs with no palette.
        picture = ConvertWithProgress(form, path, slot, PaletteFile(form));
    } catch (const ConversionCancelled&) {
        return PictureCheckResult::Cancelled;
    } catch (const PlatformError&) {
        form.ShowMessageText(refusal);
        return PictureCheckResult::Refused;
    }
    std::string text = offer;
    // A mask produced from transparency is mentioned in the offer's text.
    if (picture->mask) {
        text += "\n\n" + AddedLineText(form.MessageTexts, MessageLine::TransparencyMakesMask);
    }
    const QStringList buttons{Wide(AddedLineText(form.LabelTexts, LabelLine::ConvertButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::CancelButton))};
    // The default button is Cancel. Any answer other than 0, the Convert button, leaves converted
    // untouched.
    if (form.DesktopSeam().AskChoice(&form, Wide(form.LabelTexts.Line(LabelLine::MessageCaption)),
                                     Wide(text), buttons, CancelOfOffer) != 0) {
        return PictureCheckResult::Refused;
    }
    converted = std::move(*picture);
    return PictureCheckResult::Converted;
}

} // namespace

// Only FileOpenError becomes nullopt; any other error from ReadPaletteFile passes on to the
// caller.
std::optional<Bytes> PaletteFile(const TMainForm& form) {
    try {
        return ReadPaletteFile(form.ProgramDir);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
}

ConversionTarget ConversionTargetFor(const TMainForm& form, PartSlot slot,
                                     const std::optional<Bytes>& palette) {
    // The target holds the address of the slot's present picture, so the form must outlive the
    // target.
    ConversionTarget target{slot, &form.SlotPictureOf(slot)};
    if (palette) {
        target.palette = std::span<const std::uint8_t>(*palette);
    }
    // Dithering is on only when the stored text is exactly "1". A missing setting compares
    // unequal, so dithering is off.
    target.dither = form.Settings().ReadString(DitherSettingName) == QStringLiteral("1");
    return target;
}

PictureCheckResult CheckPictureFile(TMainForm& form, const std::string& path, PartSlot slot,
                                    ConvertedPicture& converted, long unopenable) {
    Bytes start;
    try {
        start = ReadFileStart(path, TestedBytes);
    } catch (const FileOpenError& error) {
        form.ShowMessageText(
            FileReasonText(form.MessageTexts.Line(unopenable), error.Subject(), error.Reason()));
        return PictureCheckResult::Unopenable;
    }
    // Without a palette, this pass judges only format, depth and compression; the colour table is
    // compared further down.
    const PictureVerdict verdict = CheckPictureBytes(start, slot, std::nullopt);
    // A short file that does not look like BMP is offered as another format. A short file that
    // does look like BMP throws below.
    if (verdict == PictureVerdict::NotABitmap ||
        (verdict == PictureVerdict::TooShort && !LooksLikeBmp(start))) {
        return OfferConversion(
            form, path, slot,
            FillLine(AddedLineText(form.MessageTexts, MessageLine::ConvertOffer), path),
            FillLine(AddedLineText(form.MessageTexts, MessageLine::NotABitmap), path), converted);
    }
    if (verdict == PictureVerdict::TooShort) {
        // The error leaves this function, and converted is not touched.
        throw PlatformError("Invalid bitmap: the file " + path + " is too short");
    }
    if (verdict != PictureVerdict::Accepted) {
        const long refusal = RefusalLine(verdict);
        // Unlike an unknown format, a refused BMP is offered with the language set's own offer
        // line when it has one. If conversion fails, the plain refusal line is shown.
        return OfferConversion(form, path, slot, OfferOfRefusal(form.MessageTexts, refusal),
                               form.MessageTexts.Line(refusal), converted);
    }
    // A mask slot is accepted without reading the palette file or asking the palette question.
    if (IsMaskSlot(slot)) {
        return PictureCheckResult::Accepted;
    }
    std::optional<Bytes> palette;
    try {
        // A missing palette file is reported, but the picture is still accepted unchanged.
        palette = ReadPaletteFile(form.ProgramDir);
    } catch (const FileOpenError& error) {
        form.ShowMessageText(FileReasonText(form.MessageTexts.Line(MessageLine::PaletteFileMissing),
                                            error.Subject(), error.Reason()));
        return PictureCheckResult::Accepted;
    }
    // Only PaletteDiffers leads on to the question; every other verdict against the palette
    // accepts the file.
    if (CheckPictureBytes(start, slot, std::span<const std::uint8_t>(*palette)) !=
        PictureVerdict::PaletteDiffers) {
        return PictureCheckResult::Accepted;
    }
    switch (AskPaletteQuestion(form)) {
    case PaletteAnswer::Yes:
        return PictureCheckResult::Accepted;
    case PaletteAnswer::No:
        return PictureCheckResult::Declined;
    case PaletteAnswer::Convert:
        break;
    }
    // A Cancel in the progress window gives Cancelled. Other errors from the conversion pass on to
    // the caller, because there is no refusal text to show here.
    try {
        converted = ConvertWithProgress(form, path, slot, palette);
    } catch (const ConversionCancelled&) {
        return PictureCheckResult::Cancelled;
    }
    return PictureCheckResult::Converted;
}

PictureCheckResult CheckPictureFile(TMainForm& form, const std::string& path, PartSlot slot,
                                    SlotPicture& converted, long unopenable) {
    // The mask, if the conversion made one, is dropped, and only the picture is handed back.
    ConvertedPicture both;
    const PictureCheckResult result = CheckPictureFile(form, path, slot, both, unopenable);
    converted = std::move(both.picture);
    return result;
}

void TakeConvertedPicture(TMainForm& form, PartSlot slot, ConvertedPicture converted,
                          const MainCommand& command) {
    // With a mask, the part and its mask are replaced together as one step; without one, only the
    // slot's picture changes.
    if (converted.mask) {
        form.ChangePartAndMask(slot, {std::move(converted.picture), std::move(*converted.mask)},
                               command);
    } else {
        form.ChangeSlotPicture(slot, std::move(converted.picture), command);
    }
}

PaletteAnswer AskPaletteQuestion(TMainForm& form) {
    const QStringList buttons{Wide(AddedLineText(form.LabelTexts, LabelLine::YesButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::ConvertButton)),
                              Wide(AddedLineText(form.LabelTexts, LabelLine::NoButton))};
    // The buttons map to the indexes Yes 0, Convert 1 and No 2.
    const int answer = form.DesktopSeam().AskChoice(
        &form, Wide(form.LabelTexts.Line(LabelLine::PaletteQuestionCaption)),
        Wide(form.MessageTexts.Line(MessageLine::PaletteQuestion)), buttons);
    // Any answer other than 0 or 1, such as a dismissal, counts as No.
    return answer == 0   ? PaletteAnswer::Yes
           : answer == 1 ? PaletteAnswer::Convert
                         : PaletteAnswer::No;
}

void DeriveMask(TMainForm& form, PartSlot from, PartSlot into,
                SlotPicture (*derive)(const SlotPicture&), const MainCommand& command) {
    // The picture is written to a scratch BMP file, and remove lives until return, past the
    // ReadBmpFile call that derive's input comes from.
    const std::string temporary = form.ScratchFolderPath(PictureScratchPath);
    const RemoveFileOnExit remove = WriteScratchBmpFile(form.SlotPictureOf(from), temporary);
    form.ChangeSlotPicture(into, derive(ReadBmpFile(temporary)), command);
}

} // namespace tessaly
