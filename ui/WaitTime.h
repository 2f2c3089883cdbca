// The seconds the computer-move window stays up, as the game may use them.
#pragma once

#include <cmath>

namespace avix {

// The message timer counts at most 65535 ms: a typed -5 or a huge number must neither hang the
// game nor fail, so the game uses the nearest time the timer can hold (what is stored is kept).
inline float waitTimeForUse(double seconds)
{
    if (!(seconds > 0))          // negative, zero or not a number
        return 0;
    return static_cast<float>(std::fmin(seconds, 65.535));
}

} // namespace avix
