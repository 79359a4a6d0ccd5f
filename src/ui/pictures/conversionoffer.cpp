#include "core/base/datafiles.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/i18n/languagelines.h"
#include "ui/pictures/imageconversion.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QAction>

namespace tessaly {

std::optional<Bytes> TMainForm::PaletteFile() const {
    try {
        return ReadPaletteFile(ProgramDir);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
}

ConversionTarget TMainForm::ConversionTargetFor(PartSlot slot,
                                                const std::optional<Bytes>& palette) const {
    ConversionTarget target{slot, &SlotPictureOf(slot)};
    if (palette) {
        target.palette = std::span<const std::uint8_t>(*palette);
    }
    target.dither = DitherConverted->isChecked();
    return target;
}

// A picture the checks refuse is converted first, so that the offer is made only for a
// file the image readers can read; for any other the refusal is shown as before.
PictureCheckResult TMainForm::OfferConversion(const std::string& path, PartSlot slot,
                                              const std::string& offer, const std::string& refusal,
                                              SlotPicture& converted) {
    std::optional<SlotPicture> picture;
    try {
        picture =
            ConvertImageFileForSlot(ReadWholeFile(path), ConversionTargetFor(slot, PaletteFile()));
    } catch (const PlatformError&) {
        ShowMessageText(refusal);
        return PictureCheckResult::Refused;
    }
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::ConvertButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::CancelButton))};
    if (desktop_.AskChoice(this, Wide(LabelTexts.Line(LabelLine::MessageCaption)), Wide(offer),
                           buttons) != 0) {
        return PictureCheckResult::Refused;
    }
    converted = std::move(*picture);
    return PictureCheckResult::Converted;
}

// Config > Dither converted pictures: kept for the next start.
void TMainForm::DitherConvertedClick() {
    settings_.WriteString(DitherSettingName,
                          DitherConverted->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace tessaly
