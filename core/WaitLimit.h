// The longest wait the computer-move window can hold, and the wait time as the game may use it.
#pragma once

#include <cmath>

namespace avix {

// The message timer counts at most 65535 ms.
inline constexpr int kLongestWaitMs = 65535;
inline constexpr double kLongestWaitSeconds = kLongestWaitMs / 1000.0;

// A typed -5 or a huge number must neither hang the game nor fail, so the game uses the nearest
// time the timer can hold (what is stored is kept as typed).
inline float waitTimeForUse(double seconds)
{
    if (!(seconds > 0)) // negative, zero or not a number
        return 0;
    return static_cast<float>(std::fmin(seconds, kLongestWaitSeconds));
}

} // namespace avix
