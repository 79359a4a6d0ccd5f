/*
 * Runs the check command: reads the package whole, loads the palette file when it can, passes both
 * to the package inspection, and prints each finding as a problem or warning line, then the two
 * counts. The exit status is 1 when any problem was found, otherwise 0.
 */
#include "cli/packagecheck.h"

#include "cli/clitool.h"
#include "core/base/datafiles.h"
#include "core/base/platformerror.h"
#include "core/package/packageinspection.h"
#include "core/pictures/picturecheck.h"

namespace tessaly::cli {

int RunCheck(const Arguments& arguments, Output& out, Output&) {
    const Bytes bytes = ReadInput(arguments.positional[0]);
    std::optional<Bytes> palette;
    try {
        // A missing palette file does not stop the check. It is reported as a warning on standard
        // output, which the totals do not count, and the inspection runs with no palette.
        palette = ReadPaletteFile(ProgramDataDir());
    } catch (const FileOpenError&) {
        out << "warning: the palette file " << PaletteFileName
            << " is missing; colour tables are not tested\n";
    }
    // The span views the bytes held in palette, so palette must outlive the inspection below.
    const std::optional<std::span<const std::uint8_t>> paletteBytes =
        palette ? std::optional<std::span<const std::uint8_t>>(*palette) : std::nullopt;
    int problems = 0;
    int warnings = 0;
    for (const Finding& finding : InspectRoomPackage(bytes, paletteBytes)) {
        const bool problem = finding.severity == Finding::Severity::Problem;
        (problem ? problems : warnings) += 1;
        out << (problem ? "problem: " : "warning: ") << finding.text << "\n";
    }
    out << problems << " problems, " << warnings << " warnings\n";
    return problems ? 1 : 0;
}

} // namespace tessaly::cli
