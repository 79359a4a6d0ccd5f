#pragma once

#include "ui/shell/maincommand.h"

namespace tessaly::Command {

extern const MainCommand ShowCheck;

} // namespace tessaly::Command
