// A position reached by random placements, for tests that compare players and solvers on it.
#pragma once

#include <random>

#include "rules/Position.h"

namespace avix::test {

// A position of `rows` x `cols` after random placements, `empty` squares left.
inline Position randomPosition(int rows, int cols, int empty, std::mt19937& bits)
{
    Position position(rows, cols);
    while (position.emptyCount() > empty) {
        int square = static_cast<int>(bits() % static_cast<unsigned>(position.squares()));
        while (position.at(square) != Letter::None)
            square = (square + 1) % position.squares();
        position.apply({square, bits() % 2 ? Letter::S : Letter::O});
    }
    return position;
}

} // namespace avix::test
