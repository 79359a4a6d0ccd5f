#pragma once

#include "core/slots/catalogue.h"
#include "core/slots/slotpicture.h"

#include <array>

namespace tessaly::art {

// Draws the built-in picture of every slot: the built-in size and depth of the slot,
// 8-bit pictures in RoomPalette (the three letters carry tables of their own), 1-bit
// masks with the black-then-white table. The bubble's and the letters' masks are black
// inside the drawn shape and white around it; the room's and those of the parts cut
// from it are white in the window glass and the doorway, where the picture is black,
// so that the views show through by day and by night; every other mask is all black.
// The build draws them once and embeds their bitmaps (see BuiltInPicture); this is the
// source of those bitmaps.
std::array<SlotPicture, SlotCount> DrawBuiltInPictures();

} // namespace tessaly::art
