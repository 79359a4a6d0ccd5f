#pragma once

#include "cli/clitool.h"

#include <string>
#include <vector>

namespace tessaly::cli {

// check PKG.pac: prints every problem and warning, one a line; exit 0 clean (warnings
// allowed), 1 problems found.
int RunCheck(const Arguments& arguments, Output& out, Output& err);

} // namespace tessaly::cli
