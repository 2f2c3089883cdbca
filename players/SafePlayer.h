// The yardstick player: takes every match, else plays a move that hands over nothing, else the
// move that hands over the fewest matches at once. It looks no further than the next turn.
#pragma once

#include "rules/Position.h"

namespace avix {

class Random;

class SafePlayer {
public:
    // The move for the player on turn; a square of -1 when the board is full. Among equal
    // choices the random numbers decide.
    static Move choose(const Position& position, Random& random);
};

} // namespace avix
