// A package of any pictures, decoded and composed in all 48 preview states: pictures
// of any size and colour table are read only inside, and the preview keeps its shape.
// The states' pieces are shared as render-all shares them, and the files written from
// them are the ones the library writes of the states alone.

#include "core/preview/contactsheet.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/roomcomposition.h"
#include "core/preview/sharedpieces.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaly;
    const auto package = TryDecodePackage({data, size});
    if (!package) {
        return 0;
    }
    RoomSlots slots{[&](PartSlot slot) -> const SlotPicture& { return package->pictures[slot]; },
                    BuiltInPlacementRects()};
    SlotPicture preview = BlankPreview();
    const std::vector<PreviewState> states = AllPreviewStates();
    SharedPieces pieces(states.size());
    // The first, a middle and the last state are encoded both ways.
    const std::size_t compared[] = {0, states.size() / 2, states.size() - 1};
    std::vector<SlotPicture> kept;
    for (std::size_t i = 0; i < states.size(); ++i) {
        ComposeRoom(preview, slots, states[i]);
        Require(preview.width == RoomWidth && preview.height == RoomHeight &&
                    preview.pixels.size() == std::size_t{RoomWidth} * RoomHeight,
                "the preview keeps its size");
        pieces.Add(i, preview);
        if (std::find(std::begin(compared), std::end(compared), i) != std::end(compared)) {
            kept.push_back(preview);
        }
    }
    if (pieces.Transform(PreviewJpegQuality)) {
        for (std::size_t n = 0; n < kept.size(); ++n) {
            Require(pieces.Encode(compared[n]) == EncodeJpeg(kept[n], PreviewJpegQuality),
                    "a state written from shared pieces is the library's file of it");
        }
    }
    return 0;
}
