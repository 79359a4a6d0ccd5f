#pragma once

#include "ui/shell/maincommand.h"

// The commands of the document itself: a new room, the history and the end.
namespace tessaly::Command {

extern const MainCommand NewRoomFile;
extern const MainCommand Undo;
extern const MainCommand Redo;
extern const MainCommand Exit;

} // namespace tessaly::Command
