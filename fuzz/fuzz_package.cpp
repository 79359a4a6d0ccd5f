// The package readers on any bytes: the layout stays inside the bytes, the inspection
// never throws and reports every package the reader refuses, an accepted package written
// again with its own header reads back the same, and what tessaly-pac info --json prints
// of it is valid UTF-8 JSON in every encoding the texts may be shown in.

#include "cli/packageinfo.h"
#include "core/package/packageinspection.h"
#include "fuzzsupport.h"
#include "support/jsonsyntax.h"

#include <algorithm>

namespace tessaly {
namespace {

// Each entry is preceded by a four-byte length field.
constexpr std::size_t EntryLengthSize = 4;

void CheckLayout(std::span<const std::uint8_t> bytes) {
    const PackageLayout layout = LayOutPackage(bytes);
    // A problem is named exactly when fewer than SlotCount entries were found.
    Require(layout.problem.has_value() == (layout.entries.size() < SlotCount),
            "the layout names a problem exactly when entries are missing");
    Require(layout.entries.size() <= SlotCount, "at most forty entries");
    // The first entry starts after the header and its own length field.
    std::size_t at = PackageHeaderSize + EntryLengthSize;
    for (const auto& entry : layout.entries) {
        // Entries lie back to back: with entries of 100 and 200 bytes, the second starts at
        // PackageHeaderSize + 4 + 100 + 4.
        Require(entry.data() == bytes.data() + at, "each entry follows the one before");
        // Measured against what remains after the entry's start.
        Require(entry.size() >= 54 && entry.size() <= bytes.size() - at,
                "each entry holds a bitmap header and lies inside the bytes");
        // Steps over this entry and the length field of the next one.
        at += entry.size() + EntryLengthSize;
    }
}

bool HasProblem(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Finding::Severity::Problem; });
}

void CheckInspection(std::span<const std::uint8_t> bytes, bool accepted) {
    const Bytes palette = RoomPaletteBytes();
    // Inspected twice: with no palette given, and with the room palette's bytes.
    for (const auto& given : {std::optional<std::span<const std::uint8_t>>{},
                              std::optional<std::span<const std::uint8_t>>{palette}}) {
        std::vector<Finding> findings;
        try {
            findings = InspectRoomPackage(bytes, given);
        } catch (...) {
            // Any exception fails the run.
            Require(false, "the inspection never throws");
        }
        // An accepted package may still have problems; only a refused one must report one.
        Require(accepted || HasProblem(findings), "a refused package has a problem");
    }
}

// Texts longer than MaxPackageTextBytes can be read but not written.
bool FitsHeader(const RoomTexts& texts) {
    return std::max({texts.name.size(), texts.comment.size(), texts.copyright.size()}) <=
           MaxPackageTextBytes;
}

void CheckRoundTrip(std::span<const std::uint8_t> bytes, const RoomPackage& package) {
    const std::string* texts[] = {&package.texts.name, &package.texts.comment,
                                  &package.texts.copyright};
    for (std::size_t field = 0; field < PackageTextOffsets.size(); ++field) {
        // Each text is a length byte at its offset followed by that many bytes; the decoded text
        // must be exactly those bytes.
        const auto stored =
            bytes.subspan(PackageTextOffsets[field] + 1, bytes[PackageTextOffsets[field]]);
        Require(*texts[field] == std::string(stored.begin(), stored.end()),
                "a text is every byte its length byte counts");
    }
    // Texts too long to write end the check here, after the byte comparison.
    if (!FitsHeader(package.texts)) {
        return; // such texts are refused when written
    }
    // Written with the input's own header bytes, each picture through PackageBitmap.
    const Bytes written =
        EncodeRoomPackage(bytes.first(PackageHeaderSize), package.texts,
                          [&](PartSlot slot) { return PackageBitmap(package.pictures[slot]); });
    const auto again = TryDecodePackage(written);
    Require(again.has_value(), "a written package is accepted");
    Require(again->texts == package.texts, "a written package keeps its texts");
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        // Compared with what PictureForPackage makes of the original picture, not with the
        // original itself.
        Require(again->pictures[slot] == PictureForPackage(package.pictures[slot]),
                "a written package keeps its pictures");
    }
}

void CheckInfoJson(std::span<const std::uint8_t> bytes, const RoomPackage& package) {
    const PackageLayout layout = LayOutPackage(bytes);
    // No encoding given, then each of the three encodings named.
    for (const std::optional<TextEncoding> given :
         {std::optional<TextEncoding>{}, std::optional{TextEncoding::ShiftJis},
          std::optional{TextEncoding::Windows1252}, std::optional{TextEncoding::Utf8}}) {
        cli::Output out;
        cli::PrintPackageInfo(out, package, layout, given, true);
        Require(test::IsJson(out.Text()), "info --json prints valid JSON");
    }
}

} // namespace
} // namespace tessaly

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaly;
    const std::span<const std::uint8_t> bytes(data, size);
    // The layout is checked on every input, refused ones too.
    CheckLayout(bytes);
    const auto package = TryDecodePackage(bytes);
    CheckInspection(bytes, package.has_value());
    // Only an accepted package can be written again and described.
    if (package) {
        CheckRoundTrip(bytes, *package);
        CheckInfoJson(bytes, *package);
    }
    return 0;
}
