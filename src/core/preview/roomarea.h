#pragma once

#include "core/preview/roomcomposition.h"
#include "core/slots/slotpatch.h"

#include <optional>

namespace tessaly {

// The composition brought up to date where a slot changed, instead of from nothing.

// Composes the area of the preview for the state anew: the white fill, then every layer
// as ComposeRoom draws it, clipped to the area. The rest of the preview is left alone.
void ComposeArea(SlotPicture& preview, RoomSlots& slots, const PreviewState& state,
                 const PixelRect& area);

// The area of the preview that a change of the slot's picture within `changed` (in the
// picture's pixels) can alter in the state: the preview pixels that read a changed pixel
// through the layer's fitting. A mask touches what its layer's picture does; a slot the
// state does not draw touches nothing (an empty rectangle).
PixelRect TouchedArea(const RoomSlots& slots, const PreviewState& state, PartSlot slot,
                      const PixelRect& changed);

// The slot of the topmost layer whose mask covers the preview pixel (x, y) in the state:
// the last drawn whose mask pixel there is not white. The room is a layer like the
// others, so where its mask covers, the answer is the room's slot. Nothing where no
// layer covers: only the white fill shows there.
std::optional<PartSlot> TopmostPart(RoomSlots& slots, const PreviewState& state, int x, int y);

} // namespace tessaly
