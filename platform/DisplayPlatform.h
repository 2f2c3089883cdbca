// Which of Qt's display platforms the program asks for, chosen before the application starts.
#pragma once

namespace avix {

// Under a Wayland session a program cannot place its own windows, and the game places several
// (centred dialogs, the message window at the main window's corner). When XWayland is there too,
// the program runs through it instead. A platform the user chose explicitly is left as it is.
void preferXWaylandForPlacement();

} // namespace avix
