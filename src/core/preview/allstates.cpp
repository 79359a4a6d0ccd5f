#include "core/preview/allstates.h"

#include "core/preview/jpegencoder.h"
#include "core/preview/sharedpieces.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tessaly {
namespace {

constexpr unsigned MostThreads = 8;

// What the workers share: the next state to take and how many are finished.
struct Work {
    const std::vector<PreviewState>& states;
    std::vector<RenderedState>& rendered;
    const SharedPieces& pieces;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> finished = 0;
    // The calling thread's: the count last told, and whether it was told to stop.
    std::size_t told = 0;
    bool cancelled = false;
};

// Composes each state once, draws its cell and notes its pieces, so that pieces the
// states share are transformed once.
void ComposeStates(RoomSlots& slots, ContactSheet* sheet, Work& work, SharedPieces& pieces) {
    SlotPicture preview = BlankPreview();
    for (std::size_t i = 0; i < work.states.size(); ++i) {
        try {
            ComposeRoom(preview, slots, work.states[i]);
            const bool shared = pieces.Add(i, preview);
            if (sheet && shared) {
                sheet->Draw(static_cast<int>(i), work.states[i], pieces, i);
            } else if (sheet) {
                sheet->Draw(static_cast<int>(i), work.states[i], preview);
            }
        } catch (...) {
            work.rendered[i].error = std::current_exception();
            if (sheet) {
                sheet->Skip(static_cast<int>(i));
            }
        }
    }
}

// Takes the next state not yet taken until none is left, and writes its file from the
// shared pieces or, when they are not shared, from its composition. The worker with a
// progress is the calling thread; when it is told to stop, nothing more is taken.
void EncodeStates(RoomSlots& slots, Work& work, const RenderProgress* progress) {
    SlotPicture preview;
    const std::size_t count = work.states.size();
    for (std::size_t i = work.next++; i < count; i = work.next++) {
        RenderedState& rendered = work.rendered[i];
        try {
            if (rendered.error) {
                // its composition failed: nothing to encode
            } else if (work.pieces.Sharing()) {
                rendered.jpeg = work.pieces.Encode(i);
            } else {
                if (preview.pixels.empty()) {
                    preview = BlankPreview();
                }
                ComposeRoom(preview, slots, work.states[i]);
                rendered.jpeg = EncodeJpeg(preview, PreviewJpegQuality);
            }
        } catch (...) {
            rendered.error = std::current_exception();
        }
        const std::size_t finished = ++work.finished;
        if (progress) {
            work.told = finished;
            if (!(*progress)(finished)) {
                work.cancelled = true;
                work.next = count;
                return;
            }
        }
    }
}

// Compresses the sheet a row at a time, each row once all its cells are done.
void EncodeSheet(ContactSheet& sheet, RenderedState& encoded) {
    try {
        encoded.jpeg = sheet.Encode(PreviewJpegQuality);
    } catch (...) {
        encoded.error = std::current_exception();
    }
}

// Starts a thread; false when the system gives none.
template <class... Arguments> bool Start(std::thread& thread, Arguments&&... arguments) {
    try {
        thread = std::thread(std::forward<Arguments>(arguments)...);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes the states' files on the calling thread and on helpers; returns what stopped
// it. The calling thread may finish none of the states, or not the last one, so the
// final count is told too.
std::exception_ptr EncodeOnAllCores(RoomSlots& slots, Work& work, const RenderProgress* progress) {
    std::vector<std::thread> threads;
    std::exception_ptr stopped;
    try {
        const unsigned helpers =
            std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads) - 1;
        for (unsigned helper = 0; helper < helpers; ++helper) {
            if (!Start(threads.emplace_back(), EncodeStates, std::ref(slots), std::ref(work),
                       nullptr)) {
                break; // the threads already started and this one do the rest
            }
        }
        EncodeStates(slots, work, progress);
    } catch (...) {
        stopped = std::current_exception();
        work.next = work.states.size();
    }
    for (std::thread& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    try {
        if (!stopped && progress && !work.cancelled && work.told < work.finished) {
            (*progress)(work.finished);
        }
    } catch (...) {
        stopped = std::current_exception();
    }
    return stopped;
}

} // namespace

RenderedStates RenderAllStates(RoomSlots& slots, bool withSheet, const RenderProgress& progress) {
    const std::vector<PreviewState> states = AllPreviewStates();
    RenderedStates rendered{std::vector<RenderedState>(states.size()), {}};
    slots.MapAll();
    std::optional<ContactSheet> sheet;
    if (withSheet) {
        sheet.emplace(static_cast<int>(states.size()));
    }
    ContactSheet* const cells = sheet ? &*sheet : nullptr;
    // The sheet is compressed while its cells are drawn, on a thread of its own.
    std::thread encoder;
    const bool encoding =
        sheet && Start(encoder, EncodeSheet, std::ref(*sheet), std::ref(rendered.sheet));
    SharedPieces pieces(states.size());
    Work work{states, rendered.states, pieces};
    // Whatever the progress throws, the threads are joined before it goes on.
    std::exception_ptr stopped;
    try {
        ComposeStates(slots, cells, work, pieces);
        try {
            pieces.Transform(PreviewJpegQuality);
        } catch (const std::exception&) {
            pieces.Stop(); // each state is then encoded from its composition
        }
    } catch (...) {
        stopped = std::current_exception();
    }
    if (!stopped) {
        stopped = EncodeOnAllCores(slots, work, progress ? &progress : nullptr);
    }
    if (sheet) {
        sheet->GiveUp(); // cells never drawn (the run failed first) are not waited for
        encoding ? encoder.join() : EncodeSheet(*sheet, rendered.sheet);
    }
    if (stopped) {
        std::rethrow_exception(stopped);
    }
    return rendered;
}

} // namespace tessaly
