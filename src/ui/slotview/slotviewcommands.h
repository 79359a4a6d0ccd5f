/*
 * Declares the main command that opens a view of the current slot.
 */
#pragma once

#include "ui/shell/maincommand.h"

namespace tessaly::Command {

extern const MainCommand ViewSlot;

} // namespace tessaly::Command
