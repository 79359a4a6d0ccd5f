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

// Told on the calling thread, after each state that thread finished and once all are
// finished, how many states are finished in all; answering false stops the run: no state
// is taken after that, and those never taken stay without bytes and without error.
using RenderProgress = std::function<bool(std::size_t finished)>;

struct RenderedStates {
    std::vector<RenderedState> states; // in the order of AllPreviewStates()
    RenderedState sheet;               // the contact sheet of them all, when asked for
};

// Every state of AllPreviewStates() composed and encoded as JPEG at the preview's
// quality, and with withSheet the contact sheet of them too. The states are composed on
// the calling thread, the 16x16 pieces they share transformed once (SharedPieces), and
// their files written shared out among the processor's cores (the calling thread among
// them; with no thread to spare, all on the calling thread); the sheet is compressed on
// a thread of its own, each row as soon as the states of its cells are drawn.
RenderedStates RenderAllStates(RoomSlots& slots, bool withSheet,
                               const RenderProgress& progress = {});

} // namespace tessaly
