// A colour value from the settings file as a colour the windows paint with, and the background
// a control is painted on.
#pragma once

#include <cstdint>

#include <QColor>

class QWidget;

namespace avix {

// R + 256 G + 65536 B, with the active title bar's value resolved to the desktop's own colour.
QColor colourFromValue(std::int32_t value);

// The colour a control's background is filled with (its palette's window colour).
void setBackground(QWidget& widget, const QColor& colour);
QColor background(const QWidget& widget);

} // namespace avix
