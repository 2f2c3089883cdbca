// Which of Qt's display platforms the program asks for, chosen before the application starts, and
// what it says when there is no display to open.
#pragma once

#include <QtGlobal>

namespace avix {

// The one line the game prints, instead of Qt's abort, when it cannot open a display.
inline constexpr const char* kNoDisplayMessage =
    "avix: cannot open the display: set DISPLAY, or run it from a desktop session";

// Under a Wayland session a program cannot place its own windows, and the game places several
// (centred dialogs, the message window at the main window's corner). When XWayland is there too,
// the program runs through it instead. A platform the user chose explicitly is left as it is.
void preferXWaylandForPlacement();

// Whether the running application's platform lets it place its windows and know their places:
// every platform but Wayland.
bool platformPlacesWindows();

// Runs the application on Qt's offscreen platform: nothing is shown and no display is needed.
void useOffscreenPlatform();

// Whether the platform Qt is about to use has a display named to open: DISPLAY for X11,
// WAYLAND_DISPLAY for Wayland. Platforms that need neither (offscreen, minimal) always have one.
bool displayNamed();

// For the lifetime of the guard, Qt's failure to open a named display that is not there ends the
// program with kNoDisplayMessage and status 1; the platform's own complaints about it are held
// back, and given out as usual when the display opens after all.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace avix
