#pragma once

#include "cli/clitool.h"
#include "core/i18n/textencoding.h"
#include "core/package/roompackage.h"

#include <optional>
#include <string>

namespace tessaly::cli {

// --encoding E: how the texts given are written (new, pack).
inline constexpr Option EncodingOption{"encoding", "E",
                                       "the texts' encoding: shift_jis, windows-1252 or utf-8"};

// The value of --encoding (shift_jis, windows-1252, utf-8), if given; any other value
// is a Failure.
std::optional<TextEncoding> EncodingGiven(const Arguments& arguments);

// The texts with those given by --name, --comment and --copyright put in their place,
// written in the --encoding given. A text given beyond ASCII without --encoding, one that
// is not UTF-8 or one with a character the encoding cannot hold is a Failure.
RoomTexts TextsGiven(const Arguments& arguments, RoomTexts texts);

} // namespace tessaly::cli
