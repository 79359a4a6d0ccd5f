#pragma once

#include "core/base/bytes.h"
#include "core/preview/contactsheet.h"
#include "core/preview/roomcomposition.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

namespace tessaly {

// One state of the room as a JPEG file's bytes, or the error that stopped it.
struct RenderedState {
    Bytes jpeg;
    std::exception_ptr error;
};

// Told on the calling thread, after each state that thread finished, how many states
// are finished in all; answering false stops the run: no state is taken after that, and
// those never taken stay without bytes and without error.
using RenderProgress = std::function<bool(std::size_t finished)>;

// Every state of AllPreviewStates(), in that order, composed and encoded as JPEG at the
// preview's quality; each preview is also drawn into its cell of the sheet when one is
// given. The states are shared out among the processor's cores (the calling thread
// among them); with no thread to spare, all run on the calling thread.
std::vector<RenderedState> RenderAllStates(RoomSlots& slots, ContactSheet* sheet,
                                           const RenderProgress& progress = {});

} // namespace tessaly
