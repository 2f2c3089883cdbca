// Perfect play on a small board, by trying every move to the end of the game: the yardstick for
// the Expert's choices. Only for boards with a handful of empty squares.
#pragma once

#include <algorithm>
#include <climits>

#include "game/Position.h"

namespace avix::test {

// The most the player on turn can lead by, from here to the end, against best defence.
inline int bestLead(Position& position)
{
    if (position.full())
        return 0;
    int best = INT_MIN;
    for (int square = 0; square < position.squares(); ++square) {
        if (position.at(square) != Letter::None)
            continue;
        for (Letter letter : {Letter::S, Letter::O}) {
            const MoveResult result = position.apply({square, letter});
            const int lead = result.movesAgain ? result.lines() + bestLead(position) : -bestLead(position);
            position.undo();
            best = std::max(best, lead);
        }
    }
    return best;
}

// What `move` leads to for the player on turn, with best play afterwards.
inline int leadAfter(Position& position, Move move)
{
    const MoveResult result = position.apply(move);
    const int lead = result.movesAgain ? result.lines() + bestLead(position) : -bestLead(position);
    position.undo();
    return lead;
}

} // namespace avix::test
