// Colour values as Qt colours.
#include "ui/Colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "core/ColourValue.h"

namespace avix {

QColor colourFromValue(std::int32_t value)
{
    if (value == kActiveTitleColour)
        return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const Rgb rgb = rgbOf(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void setBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

QColor background(const QWidget& widget) { return widget.palette().color(QPalette::Window); }

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

} // namespace avix
