/*
 * Prints the info command's report of a decoded package, either as aligned text or as one JSON
 * object. The texts are decoded once into ShownTexts, with one encoding chosen for all three. Both
 * printers then take the same values: each slot's size, depth and colour-table count from the
 * package, and its entry length from the layout.
 */
#include "cli/packageinfo.h"

#include "cli/jsontext.h"

#include <cstdio>

namespace tessaly::cli {
namespace {

// The three texts decoded as the editor shows them, and the encoding they are shown in.
struct ShownTexts {
    TextEncoding encoding;
    RoomTexts texts;
};

ShownTexts ShowTexts(const RoomTexts& texts, std::optional<TextEncoding> given) {
    // The three texts are judged together, so they always share one encoding. The given encoding,
    // or Shift_JIS when none is given, is passed to EncodingOfTexts as the fallback.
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
    // layout.entries is indexed by the same slot number as package.pictures, so it must hold an
    // entry for every slot below SlotCount.
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotPicture& p = package.pictures[slot];
        const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
        // snprintf cuts a line longer than 159 characters rather than overrunning the buffer. The
        // widths pad each column under the header: slot 3 prints as 03, and a 640x480 size is
        // padded to 9 characters.
        char line[160];
        std::snprintf(line, sizeof line, "%02d    %-18s %-9s %-4d %-8zu %zu\n", slot,
                      std::string(SlotCatalogue(slot).component).c_str(), size.c_str(),
                      p.bitsPerPixel, p.colourTable.size(), layout.entries[slot].size());
        out << line;
    }
}

void PrintInfoJson(Output& out, const RoomPackage& package, const PackageLayout& layout,
                   const ShownTexts& shown) {
    // Each text appears twice, decoded through JsonString and as its raw bytes through Hex, so the
    // output shows the text beside what the file holds.
    out << "{\"name\": " << JsonString(shown.texts.name) << ", \"nameBytes\": \""
        << Hex(package.texts.name) << "\", \"comment\": " << JsonString(shown.texts.comment)
        << ", \"commentBytes\": \"" << Hex(package.texts.comment)
        << "\", \"copyright\": " << JsonString(shown.texts.copyright) << ", \"copyrightBytes\": \""
        << Hex(package.texts.copyright) << "\", \"encoding\": \""
        << TextEncodingName(shown.encoding) << "\", \"slots\": [";
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const SlotPicture& p = package.pictures[slot];
        // A separator goes before every slot except slot 0, so the array has no trailing comma.
        out << (slot ? ", " : "") << "{\"slot\": " << slot << ", \"component\": \""
            << SlotCatalogue(slot).component << "\", \"width\": " << p.width
            << ", \"height\": " << p.height << ", \"bitsPerPixel\": " << p.bitsPerPixel
            << ", \"colours\": " << p.colourTable.size()
            << ", \"length\": " << layout.entries[slot].size() << "}";
    }
    out << "]}\n";
}

} // namespace

void PrintPackageInfo(Output& out, const RoomPackage& package, const PackageLayout& layout,
                      std::optional<TextEncoding> given, bool json) {
    const ShownTexts shown = ShowTexts(package.texts, given);
    json ? PrintInfoJson(out, package, layout, shown) : PrintInfoText(out, package, layout, shown);
}

} // namespace tessaly::cli
