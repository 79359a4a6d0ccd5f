#pragma once

#include "ui/shell/maincommand.h"

// The commands of the language and the help.
namespace tessaly::Command {

extern const MainCommand LanguageSet;
extern const MainCommand Contents;
extern const MainCommand About;

} // namespace tessaly::Command
