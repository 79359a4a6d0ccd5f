// The preview: one composition of the fourteen layers (and the first one of a package,
// which maps the slots' colours), one JPEG export, and what render-all does in memory:
// states one at a time, with shared pieces, and on all cores with the sheet.
#include "core/art/builtinpictures.h"
#include "core/preview/allstates.h"
#include "core/preview/contactsheet.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/roomarea.h"
#include "core/preview/roomcomposition.h"
#include "core/preview/sharedpieces.h"

#include <benchmark/benchmark.h>

namespace tessaly {
namespace {

// The composition over the built-in pictures.
RoomSlots BuiltInRoom() {
    const auto& pictures = BuiltInPictures();
    return {[&pictures](PartSlot slot) -> const SlotPicture& { return pictures[slot]; },
            BuiltInPlacementRects()};
}

const PreviewState Everything{true, DoorState::Open, true, true, true};

// Recomposing with the slots kept, as the preview does on every change of a choice.
void BM_ComposeAllLayers(benchmark::State& state) {
    RoomSlots room = BuiltInRoom();
    SlotPicture preview = BlankPreview();
    ComposeRoom(preview, room, Everything);
    for (auto _ : state) {
        ComposeRoom(preview, room, Everything);
        benchmark::DoNotOptimize(preview.pixels.data());
    }
}
BENCHMARK(BM_ComposeAllLayers);

// The live room's picture brought up to date after one pixel of a slot changed: the
// slot read again where it changed, the preview area it touches found and composed anew
// (the core's share; the window then repaints that area). Arg 0: a pixel of the room
// picture, 1: a pixel of the bed, drawn over it.
void BM_LiveRoomFollowsOnePixel(benchmark::State& state) {
    std::array<SlotPicture, SlotCount> pictures = BuiltInPictures();
    RoomSlots room([&pictures](PartSlot slot) -> const SlotPicture& { return pictures[slot]; },
                   BuiltInPlacementRects());
    SlotPicture preview = BlankPreview();
    ComposeRoom(preview, room, Everything);
    const PartSlot slot = state.range(0) == 0 ? Slot::Room : Slot::BedSleeping;
    const PixelRect changed{40, 30, 1, 1};
    std::uint8_t index = 0;
    for (auto _ : state) {
        pictures[slot].Set(changed.x, changed.y, index += 37);
        const PixelRect area = TouchedArea(room, Everything, slot, room.Refresh(slot, changed));
        ComposeArea(preview, room, Everything, area);
        benchmark::DoNotOptimize(preview.pixels.data());
    }
}
BENCHMARK(BM_LiveRoomFollowsOnePixel)->Arg(0)->Arg(1);

// The first composition of a package: each slot's colours mapped, then composed.
void BM_ComposeFirstTime(benchmark::State& state) {
    SlotPicture preview = BlankPreview();
    for (auto _ : state) {
        RoomSlots room = BuiltInRoom();
        ComposeRoom(preview, room, Everything);
        benchmark::DoNotOptimize(preview.pixels.data());
    }
}
BENCHMARK(BM_ComposeFirstTime);

void BM_ExportJpeg(benchmark::State& state) {
    RoomSlots room = BuiltInRoom();
    SlotPicture preview = BlankPreview();
    ComposeRoom(preview, room, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeJpeg(preview, PreviewJpegQuality));
    }
}
BENCHMARK(BM_ExportJpeg);

// What render-all does for a package, less the file writes and the sheet: 48
// compositions and JPEG exports.
void BM_RenderAllStates(benchmark::State& state) {
    SlotPicture preview = BlankPreview();
    for (auto _ : state) {
        RoomSlots room = BuiltInRoom();
        for (const PreviewState& s : AllPreviewStates()) {
            ComposeRoom(preview, room, s);
            benchmark::DoNotOptimize(EncodeJpeg(preview, PreviewJpegQuality));
        }
    }
}
BENCHMARK(BM_RenderAllStates)->Unit(benchmark::kMillisecond);

// The same on one thread with the pieces the states share transformed and coded once.
void BM_RenderAllStatesSharingPieces(benchmark::State& state) {
    SlotPicture preview = BlankPreview();
    const std::vector<PreviewState> states = AllPreviewStates();
    for (auto _ : state) {
        RoomSlots room = BuiltInRoom();
        SharedPieces pieces(states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            ComposeRoom(preview, room, states[i]);
            pieces.Add(i, preview);
        }
        pieces.Transform(PreviewJpegQuality);
        for (std::size_t i = 0; i < states.size(); ++i) {
            benchmark::DoNotOptimize(pieces.Encode(i));
        }
    }
}
BENCHMARK(BM_RenderAllStatesSharingPieces)->Unit(benchmark::kMillisecond);

// The same with the sheet, shared out among the cores as render-all makes it (wall time).
void BM_RenderAllStatesOnAllCores(benchmark::State& state) {
    for (auto _ : state) {
        RoomSlots room = BuiltInRoom();
        benchmark::DoNotOptimize(RenderAllStates(room, true));
    }
}
BENCHMARK(BM_RenderAllStatesOnAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// The contact sheet of the 48 states, drawn from their shared pieces as render-all draws
// it, and exported.
void BM_ContactSheet(benchmark::State& state) {
    RoomSlots room = BuiltInRoom();
    const std::vector<PreviewState> states = AllPreviewStates();
    SharedPieces pieces(states.size());
    SlotPicture preview = BlankPreview();
    for (std::size_t i = 0; i < states.size(); ++i) {
        ComposeRoom(preview, room, states[i]);
        pieces.Add(i, preview);
    }
    for (auto _ : state) {
        ContactSheet sheet(static_cast<int>(states.size()));
        for (std::size_t i = 0; i < states.size(); ++i) {
            sheet.Draw(static_cast<int>(i), states[i], pieces, i);
        }
        benchmark::DoNotOptimize(sheet.Encode(PreviewJpegQuality));
    }
}
BENCHMARK(BM_ContactSheet)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessaly
