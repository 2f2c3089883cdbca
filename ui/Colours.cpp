// Colour values as Qt colours.
#include "ui/Colours.h"

#include <QApplication>
#include <QPalette>

#include "core/ColourValue.h"

namespace avix {

QColor colourFromValue(std::int32_t value)
{
    if (value == kActiveTitleColour)
        return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const Rgb rgb = rgbOf(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace avix
