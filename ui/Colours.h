// A colour value from the settings file as a colour the windows paint with.
#pragma once

#include <cstdint>

#include <QColor>

namespace avix {

// R + 256 G + 65536 B, with the active title bar's value resolved to the desktop's own colour.
QColor colourFromValue(std::int32_t value);

} // namespace avix
