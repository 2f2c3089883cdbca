// The searches' own random numbers (xorshift64*): fast, and the same from the same seed.
#pragma once

#include <cstdint>

namespace avix {

class SearchDice {
public:
    explicit SearchDice(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    std::uint32_t roll()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Uniform in 0 .. n - 1, for n >= 1.
    int below(int n)
    {
        return static_cast<int>((static_cast<std::uint64_t>(roll()) * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint64_t state_;
};

} // namespace avix
