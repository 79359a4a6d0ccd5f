#include "core/preview/allstates.h"

#include "core/preview/jpegencoder.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace tessaly {
namespace {

constexpr unsigned MostThreads = 8;

// Takes the next state not yet taken until none is left; each worker its own preview.
void RenderStates(RoomSlots& slots, ContactSheet* sheet, const std::vector<PreviewState>& states,
                  std::vector<RenderedState>& rendered, std::atomic<std::size_t>& next) {
    SlotPicture preview = BlankPreview();
    for (std::size_t i = next++; i < states.size(); i = next++) {
        try {
            ComposeRoom(preview, slots, states[i]);
            rendered[i].jpeg = EncodeJpeg(preview, PreviewJpegQuality);
            if (sheet) {
                sheet->Draw(static_cast<int>(i), states[i], preview);
            }
        } catch (...) {
            rendered[i].error = std::current_exception();
        }
    }
}

} // namespace

std::vector<RenderedState> RenderAllStates(RoomSlots& slots, ContactSheet* sheet) {
    const std::vector<PreviewState> states = AllPreviewStates();
    std::vector<RenderedState> rendered(states.size());
    slots.MapAll();
    std::atomic<std::size_t> next = 0;
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(RenderStates, std::ref(slots), sheet, std::cref(states),
                                 std::ref(rendered), std::ref(next));
        } catch (const std::system_error&) {
            break; // the threads already started and this one do the rest
        }
    }
    RenderStates(slots, sheet, states, rendered, next);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return rendered;
}

} // namespace tessaly
