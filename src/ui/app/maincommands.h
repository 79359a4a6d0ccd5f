#pragma once

#include <span>

namespace tessaly {

struct MainCommand;

// Every command of the main window, each once, in the order of the items in their menus.
std::span<const MainCommand* const> MainCommands();

} // namespace tessaly
