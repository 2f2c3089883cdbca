// Perfect play on a small board, by trying every move to the end of the game: the yardstick for
// the Expert's choices. Only for boards with a handful of empty squares.
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

#include "rules/Position.h"

namespace avix::test {

namespace perfect {

// What is left to win from a board depends on its letters alone, not on the score so far or the
// order they came in, so a board met again by another order is looked up instead of tried again.
using Known = std::unordered_map<std::string, int>;

inline std::string lettersOf(const Position& position)
{
    std::string letters(static_cast<std::size_t>(position.squares()), '.');
    for (int square = 0; square < position.squares(); ++square)
        if (position.at(square) != Letter::None)
            letters[static_cast<std::size_t>(square)] = position.at(square) == Letter::S ? 'S' : 'O';
    return letters;
}

inline int bestLead(Position& position, Known& known);

inline int leadAfter(Position& position, Move move, Known& known)
{
    const MoveResult result = position.apply(move);
    const int lead = result.movesAgain ? result.lines() + bestLead(position, known) : -bestLead(position, known);
    position.undo();
    return lead;
}

inline int bestLead(Position& position, Known& known)
{
    if (position.full())
        return 0;
    const std::string letters = lettersOf(position);
    if (const auto found = known.find(letters); found != known.end())
        return found->second;
    int best = INT_MIN;
    for (int square = 0; square < position.squares(); ++square) {
        if (position.at(square) != Letter::None)
            continue;
        for (Letter letter : {Letter::S, Letter::O})
            best = std::max(best, leadAfter(position, {square, letter}, known));
    }
    known.emplace(letters, best);
    return best;
}

} // namespace perfect

// The most the player on turn can lead by, from here to the end, against best defence.
inline int bestLead(Position& position)
{
    perfect::Known known;
    return perfect::bestLead(position, known);
}

// What `move` leads to for the player on turn, with best play afterwards.
inline int leadAfter(Position& position, Move move)
{
    perfect::Known known;
    return perfect::leadAfter(position, move, known);
}

} // namespace avix::test
