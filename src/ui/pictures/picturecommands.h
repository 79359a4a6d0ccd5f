#pragma once

#include "ui/shell/maincommand.h"

// The commands on a slot's picture: the image editor, load and save, the derived
// pictures, and how pictures of other kinds are converted.
namespace tessaly::Command {

extern const MainCommand EditorSet;
extern const MainCommand DitherConverted;
extern const MainCommand Edit;
extern const MainCommand OpenPFile;
extern const MainCommand SavePFile;
extern const MainCommand CopyImage;
extern const MainCommand CreateMask;
extern const MainCommand CopyData;

} // namespace tessaly::Command
