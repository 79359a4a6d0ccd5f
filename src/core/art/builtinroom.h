#pragma once

#include "core/art/builtincanvas.h"

namespace tessaly::art {

// None leaves the doorway bare, as the room picture beneath the door parts shows it.
enum class DoorPose { Closed, Ajar, Open, None };

// The furniture that a part picture shows in more than one state.
struct RoomState {
    DoorPose door = DoorPose::Closed;
    bool sleeper = false;
    bool boxOpen = false;
};

// The whole room by day in the given state, 320x240 in RoomPalette. Whatever a state
// changes stays inside the place of the part that shows it, and clear of the places of
// parts drawn over that one, so every part picture can be cut out of a room like this.
// The window glass and the doorway stay black wherever nothing stands in them.
SlotPicture DrawRoom(const RoomState& state);

// Whether a room pixel lies in the window glass or the doorway, both inside the places
// of the views beneath them: a room or door picture that is black there lets the view
// show through, and its built-in mask is white there.
bool LooksOutside(int x, int y);

} // namespace tessaly::art
