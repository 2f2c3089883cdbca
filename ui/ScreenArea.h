// The part of a window's screen that windows may use: the screen without its panels.
#pragma once

#include <QRect>

class QWidget;

namespace avix {

// The free area of the window's screen, in twips; empty when there is no screen.
QRect availableAreaTwips(const QWidget& window);

// Moves a top-level window just far enough to lie inside its screen's free area (a window
// centred on the whole screen may reach under a panel); one that lies inside stays put.
void keepInsideAvailableArea(QWidget& window);

} // namespace avix
