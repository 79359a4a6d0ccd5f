#pragma once

#include "cli/clitool.h"
#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"

#include <optional>

namespace tessaly::cli {

// What info prints of a decoded package: the three texts as the editor shows them when it
// opens the package (UTF-8 when they are, else in the encoding given, Shift_JIS when none
// is) and the encoding used, then one line a slot. As JSON, one object that also holds
// each text's bytes in hexadecimal; it is valid UTF-8 JSON whatever the texts hold.
void PrintPackageInfo(Output& out, const RoomPackage& package, const PackageLayout& layout,
                      std::optional<TextEncoding> given, bool json);

} // namespace tessaly::cli
