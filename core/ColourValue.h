// Colour values as the settings file and the windows share them: R + 256 G + 65536 B.
#pragma once

#include <cstdint>

namespace avix {

// This value stands for the desktop's active title bar rather than for a colour of its own.
inline constexpr std::int32_t kActiveTitleColour = -2147483646;

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr std::int32_t colourValue(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The low three bytes of a value; whatever lies above them is no part of the colour.
constexpr Rgb rgbOf(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return {int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF)};
}

} // namespace avix
