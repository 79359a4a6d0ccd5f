/*
 * Runs the convert command. It finds the slot, reserves the output paths and reads the input
 * picture as BMP, PNG or JPEG. It then converts the picture with the palette file beside the
 * program (when it can be read) and the slot's built-in picture. Last, it adds the converted
 * picture and, with --mask, a mask to one OutputSet and commits them together. ConvertCommands
 * lists the command with its operands, options and help for the tool.
 */
#include "cli/clitool.h"
#include "core/art/builtinpictures.h"
#include "core/base/datafiles.h"
#include "core/base/outputset.h"
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/pictures/paletteconversion.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"

#include <charconv>

namespace tessaly::cli {
namespace {

constexpr Option SlotOption{"slot", "NAME",
                            "the slot: its component name or number, as info shows"};
constexpr Option MaskOption{"mask", "OUT-MASK.bmp",
                            "also the slot's mask from the picture's transparency"};

// A slot by its component name ("RoomImage") or its number ("4" or "04").
PartSlot SlotNamed(const std::string& name) {
    // Component names are tried before numbers, so a name always wins over a number.
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        if (name == SlotCatalogue(slot).component) {
            return slot;
        }
    }
    PartSlot slot = -1;
    // from_chars reads "04" as 4. "4x" leaves end short of the string's end and is refused. "-1"
    // and any value of SlotCount or more fail the range check.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
    if (name.empty() || error != std::errc{} || end != name.data() + name.size() || slot < 0 ||
        slot >= SlotCount) {
        throw Failure("--slot", "no slot is named '" + name +
                                    "': give a component name (RoomImage) or a number 0-39");
    }
    return slot;
}

// The palette file beside the program, none when it cannot be read, as the editor takes it.
std::optional<Bytes> PaletteBeside() {
    try {
        // Only a file that cannot be opened counts as "no palette". Other read errors still
        // propagate.
        return ReadPaletteFile(ProgramDataDir());
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
}

RgbaPicture ReadPicture(const std::string& file) {
    const Bytes bytes = ReadInput(file);
    std::optional<RgbaPicture> picture;
    ForFile(file, [&] { picture = DecodeKnownPicture(bytes); });
    // DecodeKnownPicture gives nothing for a format it does not recognise, which is reported here.
    // Platform errors while decoding became a Failure through ForFile above.
    if (!picture) {
        throw Failure(file, "not a BMP, PNG or JPEG file");
    }
    return std::move(*picture);
}

int RunConvert(const Arguments& arguments, Output&, Output&) {
    const std::optional<std::string> slotName = arguments.Value("--slot");
    if (!slotName) {
        throw UsageError("the option '--slot' is required");
    }
    const PartSlot slot = SlotNamed(*slotName);
    const std::optional<std::string> maskFile = arguments.Value("--mask");
    if (maskFile && IsMaskSlot(slot)) {
        throw Failure("--mask", "the slot " + *slotName + " is a mask and has no mask of its own");
    }
    const std::string& out = arguments.positional[1];
    // Both outputs are reserved before the input is read or converted, so an output path that
    // cannot be reserved fails before any conversion work is done.
    OutputSet output;
    ForFile(out, [&] { output.Reserve(out); });
    if (maskFile) {
        ForFile(*maskFile, [&] { output.Reserve(*maskFile); });
    }
    const RgbaPicture picture = ReadPicture(arguments.positional[0]);
    const std::optional<Bytes> palette = PaletteBeside();
    // target keeps a pointer to this local, so it must stay alive until ConvertPictureForSlot
    // returns.
    const SlotPicture current = BuiltInPicture(slot); // what the editor's new room holds
    ConversionTarget target{slot, &current};
    // With no palette file, target.palette stays at its default.
    if (palette) {
        target.palette = std::span<const std::uint8_t>(*palette);
    }
    target.dither = arguments.Flag("--dither");
    // As the editor takes the picture in; an opaque picture's mask covers all of it.
    const ConvertedPicture converted = ConvertPictureForSlot(picture, target);
    if (maskFile) {
        // When the conversion gave no mask, one is built from the picture's alpha.
        const SlotPicture mask = converted.mask ? *converted.mask : MaskFromAlpha(picture);
        ForFile(*maskFile, [&] { output.Add(*maskFile, EncodeBmp(mask)); });
    }
    ForFile(out, [&] { output.Add(out, EncodeBmp(converted.picture)); });
    // Commit comes only after both outputs were added, so a failure in either Add happens before
    // Commit is reached.
    ForFile(out, [&] { output.Commit(); });
    return 0;
}

} // namespace

const std::vector<Command>& ConvertCommands() {
    static const std::vector<Command> commands{
        {"convert",
         {"PICTURE", "OUT.bmp"},
         0,
         {SlotOption,
          {"dither", nullptr, "spread the error of inexact colours (Floyd-Steinberg)"},
          MaskOption},
         "Converts a BMP, PNG or JPEG picture for a slot as the editor converts it: a\n"
         "part picture to 8 bits in the palette beside the program (a letter keeps the\n"
         "colours of its built-in picture), a mask to black and white. With --mask the\n"
         "picture's transparency gives the mask too: alpha of 128 or more covers the room\n"
         "(mask black), anything less is see-through (mask white, the part black there).\n"
         "--slot is required.",
         RunConvert},
    };
    return commands;
}

} // namespace tessaly::cli
