#pragma once

#include "core/art/builtincanvas.h"

namespace tessaly::art {

enum class Daytime { Day, Night };

// A view picture: the garden outside as it shows at the slot's place, the same garden
// for every view.
SlotPicture OutdoorView(PartSlot slot, Daytime time);

// The window while connecting: a little network of lights and a sending aerial.
SlotPicture ConnectingView();

} // namespace tessaly::art
