// The one source of random numbers that the game and its sounds draw from.
#pragma once

namespace avix {

class Random {
public:
    virtual ~Random() = default;
    // A single-precision value uniform in [0, 1). Every run starts from the same state.
    virtual float next() = 0;
};

} // namespace avix
