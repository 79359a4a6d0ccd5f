#include "cli/clitool.h"
#include "cli/commandtexts.h"
#include "cli/jsontext.h"
#include "cli/packagecheck.h"
#include "core/art/builtinpictures.h"
#include "core/base/datafiles.h"
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/roomfolder.h"
#include "core/package/roompackage.h"
#include "core/pictures/picturecheck.h"

namespace tessaly::cli {
namespace {

void NeedPositional(const Arguments& arguments, std::size_t count, const char* usage) {
    if (arguments.positional.size() != count) {
        throw Failure("usage", usage);
    }
}

Bytes HeaderTemplate() {
    const std::string folder = ProgramDataDir();
    Bytes bytes;
    ForFile(DataFilePath(folder, HeaderTemplateFileName),
            [&] { bytes = ReadHeaderTemplate(folder); });
    return bytes;
}

void WritePackage(const std::string& file, const RoomTexts& texts,
                  const std::function<const SlotPicture&(PartSlot)>& pictureOf) {
    const Bytes headerTemplate = HeaderTemplate();
    Bytes package;
    ForFile(file, [&] {
        package = EncodeRoomPackage(headerTemplate, texts,
                                    [&](PartSlot slot) { return PackageBitmap(pictureOf(slot)); });
    });
    WriteOutput(file, package);
}

const std::set<std::string> TextOptions{"--name", "--comment", "--copyright", "--encoding"};

const char* const NewUsage = "new OUT.pac [--name T] [--comment T] [--copyright T] [--encoding E]";

int RunNew(const std::vector<std::string>& words, Output&, Output&) {
    const Arguments arguments = ParseArguments(words, TextOptions, {});
    NeedPositional(arguments, 1, NewUsage);
    WritePackage(arguments.positional[0], TextsGiven(arguments, {}),
                 [](PartSlot slot) -> const SlotPicture& { return BuiltInPictures()[slot]; });
    return 0;
}

const char* const InfoUsage = "info PKG.pac [--json] [--encoding E]";

// The three texts decoded as the editor shows them when it opens the package: UTF-8 when
// they are, else in the encoding given (Shift_JIS when none is).
struct ShownTexts {
    TextEncoding encoding;
    RoomTexts texts;
};

ShownTexts ShowTexts(const RoomTexts& texts, std::optional<TextEncoding> given) {
    const TextEncoding encoding = EncodingOfTexts({texts.name, texts.comment, texts.copyright},
                                                  given.value_or(TextEncoding::ShiftJis));
    return {encoding,
            {DecodeText(texts.name, encoding).utf8, DecodeText(texts.comment, encoding).utf8,
             DecodeText(texts.copyright, encoding).utf8}};
}

void PrintInfoText(Output& out, const RoomPackage& package, const PackageLayout& layout,
                   const ShownTexts& shown) {
    out << "name:      " << JsonString(shown.texts.name) << "\n"
        << "comment:   " << JsonString(shown.texts.comment) << "\n"
        << "copyright: " << JsonString(shown.texts.copyright) << "\n"
        << "encoding:  " << TextEncodingName(shown.encoding) << "\n"
        << "slot  component          size      bpp  colours  length\n";
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotPicture& p = package.pictures[slot];
        const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
        char line[160];
        std::snprintf(line, sizeof line, "%02d    %-18s %-9s %-4d %-8zu %zu\n", slot,
                      std::string(SlotCatalogue(slot).component).c_str(), size.c_str(),
                      p.bitsPerPixel, p.colourTable.size(), layout.entries[slot].size());
        out << line;
    }
}

void PrintInfoJson(Output& out, const RoomPackage& package, const PackageLayout& layout,
                   const ShownTexts& shown) {
    out << "{\"name\": " << JsonString(shown.texts.name) << ", \"nameBytes\": \""
        << Hex(package.texts.name) << "\", \"comment\": " << JsonString(shown.texts.comment)
        << ", \"commentBytes\": \"" << Hex(package.texts.comment)
        << "\", \"copyright\": " << JsonString(shown.texts.copyright) << ", \"copyrightBytes\": \""
        << Hex(package.texts.copyright) << "\", \"encoding\": \""
        << TextEncodingName(shown.encoding) << "\", \"slots\": [";
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotPicture& p = package.pictures[slot];
        out << (slot ? ", " : "") << "{\"slot\": " << slot << ", \"component\": \""
            << SlotCatalogue(slot).component << "\", \"width\": " << p.width
            << ", \"height\": " << p.height << ", \"bitsPerPixel\": " << p.bitsPerPixel
            << ", \"colours\": " << p.colourTable.size()
            << ", \"length\": " << layout.entries[slot].size() << "}";
    }
    out << "]}\n";
}

int RunInfo(const std::vector<std::string>& words, Output& out, Output&) {
    const Arguments arguments = ParseArguments(words, {"--encoding"}, {"--json"});
    NeedPositional(arguments, 1, InfoUsage);
    const std::optional<TextEncoding> encoding = EncodingOption(arguments);
    const std::string& file = arguments.positional[0];
    const Bytes bytes = ReadInput(file, MaxPackageFileBytes);
    const RoomPackage package = DecodePackageOf(file, bytes);
    const PackageLayout layout = LayOutPackage(bytes);
    const ShownTexts shown = ShowTexts(package.texts, encoding);
    arguments.Flag("--json") ? PrintInfoJson(out, package, layout, shown)
                             : PrintInfoText(out, package, layout, shown);
    return 0;
}

const char* const UnpackUsage = "unpack PKG.pac DIR";

int RunUnpack(const std::vector<std::string>& words, Output&, Output&) {
    const Arguments arguments = ParseArguments(words, {}, {});
    NeedPositional(arguments, 2, UnpackUsage);
    const std::string& file = arguments.positional[0];
    const std::string& folder = arguments.positional[1];
    WriteRoomFolder(folder, ReadPackage(file), ForFile);
    return 0;
}

const char* const PackUsage =
    "pack DIR OUT.pac [--name T] [--comment T] [--copyright T] [--encoding E]";

int RunPack(const std::vector<std::string>& words, Output&, Output&) {
    const Arguments arguments = ParseArguments(words, TextOptions, {});
    NeedPositional(arguments, 2, PackUsage);
    const RoomPackage room = ReadRoomFolder(arguments.positional[0], ForFile);
    WritePackage(arguments.positional[1], TextsGiven(arguments, room.texts),
                 [&](PartSlot slot) -> const SlotPicture& { return room.pictures[slot]; });
    return 0;
}

} // namespace

const std::vector<Command>& PackageCommands() {
    static const std::vector<Command> commands{
        {"new", NewUsage, RunNew},       {"info", InfoUsage, RunInfo},
        {"check", CheckUsage, RunCheck}, {"unpack", UnpackUsage, RunUnpack},
        {"pack", PackUsage, RunPack},
    };
    return commands;
}

} // namespace tessaly::cli
