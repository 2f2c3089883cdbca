// The game's one random generator: the classic 24-bit linear congruential sequence, same start every run.
#pragma once

#include <cstdint>

#include "game/Random.h"

namespace avix {

class LcgRandom : public Random {
public:
    static constexpr std::uint32_t kStartState = 327680;

    explicit LcgRandom(std::uint32_t state = kStartState) : state_(state & kMask) {}

    // x = (x * 1140671485 + 12820163) mod 2^24, then x / 2^24.
    float next() override;

    std::uint32_t state() const { return state_; }

private:
    static constexpr std::uint32_t kMask = 0xFFFFFF;
    std::uint32_t state_;
};

} // namespace avix
