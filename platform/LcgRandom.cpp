// The 24-bit linear congruential generator behind every random draw of the game.
#include "platform/LcgRandom.h"

namespace avix {

float LcgRandom::next()
{
    // 64-bit product: the multiplier times a 24-bit state does not fit in 32 bits.
    const std::uint64_t product = std::uint64_t{state_} * 1140671485u + 12820163u;
    state_ = static_cast<std::uint32_t>(product & kMask);
    return static_cast<float>(state_) / 16777216.0f;
}

} // namespace avix
