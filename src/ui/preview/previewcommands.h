/*
 * Declares the two preview commands, File > Check and View > Live room.
 */
#pragma once

#include "ui/shell/maincommand.h"

namespace tessaly::Command {

extern const MainCommand ShowCheck;
extern const MainCommand ShowLiveRoom;

} // namespace tessaly::Command
