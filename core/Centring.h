// Where a window goes so that its outer frame sits in the middle of an area of the screen.
#pragma once

namespace avix {

struct Origin {
    int x = 0, y = 0;
    bool operator==(const Origin&) const = default;
};

// The top-left corner for an outer size of width x height centred in the area; a window larger
// than the area overhangs it equally on both sides, halves rounded towards the area's origin.
constexpr Origin centredOrigin(int areaX, int areaY, int areaWidth, int areaHeight, int width, int height)
{
    return {areaX + (areaWidth - width) / 2, areaY + (areaHeight - height) / 2};
}

} // namespace avix
