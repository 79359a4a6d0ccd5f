#pragma once

#include "core/preview/roomcomposition.h"
#include "core/slots/catalogue.h"

#include <QImage>

namespace tessaly::pictures {

// A part picture, its mask and the part's place in the room composed for the state,
// side by side and enlarged, from the built-in pictures: how a mask lets the room show
// through.
QImage LayerPicture(PartSlot slot, const PreviewState& state);

} // namespace tessaly::pictures
