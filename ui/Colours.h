// Settings colour values as the colours windows paint with, and a control's background and text.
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
// The colour a control's text is drawn in.
void setTextColour(QWidget& widget, const QColor& colour);

} // namespace avix
