#include "core/preview/allstates.h"

#include "core/preview/jpegencoder.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace tessaly {
namespace {

constexpr unsigned MostThreads = 8;

// What the workers share: the next state to take and how many are finished.
struct Work {
    const std::vector<PreviewState>& states;
    std::vector<RenderedState>& rendered;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> finished = 0;
};

// Takes the next state not yet taken until none is left; each worker its own preview.
// The worker with a progress is the calling thread; when it is told to stop, nothing
// more is taken.
void RenderStates(RoomSlots& slots, ContactSheet* sheet, Work& work,
                  const RenderProgress* progress) {
    SlotPicture preview = BlankPreview();
    const std::size_t count = work.states.size();
    for (std::size_t i = work.next++; i < count; i = work.next++) {
        try {
            ComposeRoom(preview, slots, work.states[i]);
            work.rendered[i].jpeg = EncodeJpeg(preview, PreviewJpegQuality);
            if (sheet) {
                sheet->Draw(static_cast<int>(i), work.states[i], preview);
            }
        } catch (...) {
            work.rendered[i].error = std::current_exception();
        }
        const std::size_t finished = ++work.finished;
        if (progress && !(*progress)(finished)) {
            work.next = count;
            return;
        }
    }
}

} // namespace

std::vector<RenderedState> RenderAllStates(RoomSlots& slots, ContactSheet* sheet,
                                           const RenderProgress& progress) {
    const std::vector<PreviewState> states = AllPreviewStates();
    std::vector<RenderedState> rendered(states.size());
    slots.MapAll();
    Work work{states, rendered};
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(RenderStates, std::ref(slots), sheet, std::ref(work), nullptr);
        } catch (const std::system_error&) {
            break; // the threads already started and this one do the rest
        }
    }
    RenderStates(slots, sheet, work, progress ? &progress : nullptr);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return rendered;
}

} // namespace tessaly
