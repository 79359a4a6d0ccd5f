#pragma once

#include "core/preview/roomcomposition.h"

#include <optional>

namespace tessaly {

// What the preview showed when it was last open in this run of the program, shown
// again when it opens next: the state chosen and the zoom.
struct PreviewSession {
    std::optional<PreviewState> state;
    int zoom = 1;
};

} // namespace tessaly
