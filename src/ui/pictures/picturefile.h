#pragma once

#include "core/base/bytes.h"
#include "core/slots/catalogue.h"
#include "core/slots/slotpicture.h"
#include "ui/pictures/imageconversion.h"

#include <QString>
#include <optional>
#include <string>

namespace tessaly {

struct MainCommand;
class TMainForm;

// The setting name of the dither of converted pictures ("1" on).
inline const QString DitherSettingName = QStringLiteral("DITHER");

// The palette file beside the program; none when it cannot be opened.
std::optional<Bytes> PaletteFile(const TMainForm& form);
// The slot's conversion target as Load converts for it: the palette (when there is one)
// and the dither setting.
ConversionTarget ConversionTargetFor(const TMainForm& form, PartSlot slot,
                                     const std::optional<Bytes>& palette);

// What the tests for a picture file destined for a slot decided: Converted when the user
// chose to convert a picture they refuse or one with a foreign colour table, Cancelled
// when they stopped that conversion in its progress window.
enum class PictureCheckResult { Accepted, Refused, Declined, Unopenable, Converted, Cancelled };

// Runs the tests for a picture file destined for a slot and shows their messages. A file
// the tests refuse, or one that is not BMP, is offered for conversion when the image
// readers read it, and so is one with a foreign colour table through the palette
// question; when the user converts, the picture is in converted (with a part's mask for
// a picture with transparency, see ConvertPictureForSlot). A conversion that takes
// longer than a moment shows its progress with Cancel. A file that cannot be opened is
// reported with the message line unopenable, its path and the reason below it.
PictureCheckResult CheckPictureFile(TMainForm& form, const std::string& path, PartSlot slot,
                                    ConvertedPicture& converted, long unopenable);
// The same for a caller that takes the slot's picture alone.
PictureCheckResult CheckPictureFile(TMainForm& form, const std::string& path, PartSlot slot,
                                    SlotPicture& converted, long unopenable);

// Puts a converted picture into its slot, with the part's mask when it has one, as one
// step named after the command.
void TakeConvertedPicture(TMainForm& form, PartSlot slot, ConvertedPicture converted,
                          const MainCommand& command);

// The answers to the palette question, asked with the buttons Yes, Convert and No (No
// also answers Escape).
enum class PaletteAnswer { Yes, No, Convert };
PaletteAnswer AskPaletteQuestion(TMainForm& form);

// Replaces the picture of a slot with the picture made from another slot's through the
// temporary picture file, as a step named after the command.
void DeriveMask(TMainForm& form, PartSlot from, PartSlot into,
                SlotPicture (*derive)(const SlotPicture&), const MainCommand& command);

} // namespace tessaly
