// The computer's levels 1 to 3 as a function of a position, for play outside the window: the
// engine protocol and the tournament.
#pragma once

#include "game/Position.h"

namespace avix {

class Random;

class LevelPlayer {
public:
    // Untried empty squares in random order, S before O on each, the give-up draw before every
    // trial, the first trial that completes a line taken; otherwise a random letter on the square
    // tried last. The same draws as the window's computer, less the draw of its match sound.
    static Move choose(const Position& position, int difficulty, Random& random);
};

} // namespace avix
