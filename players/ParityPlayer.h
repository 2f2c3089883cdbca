// A first planner, kept as a sparring partner for the Expert: takes every match, plays safe moves
// that leave the opponent an even number of safe squares, and opens the smallest chain it must.
#pragma once

#include "rules/Position.h"

namespace avix {

class Random;

class ParityPlayer {
public:
    // The move for the player on turn; a square of -1 when the board is full.
    static Move choose(const Position& position, Random& random);
};

} // namespace avix
