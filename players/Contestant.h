// One side of the board: a person, whose moves come from the window, or the computer.
#pragma once

#include <atomic>

#include "players/Level.h"
#include "rules/Position.h"

namespace avix {

class Random;

// A move chosen for the player on turn; a move with square -1 when there is none.
struct TurnChoice {
    Move move;
    // The computer's search found the line by trying the letter there; that trial asks for the
    // match sound, as the search has always done, before the letter goes down.
    bool foundByTrial = false;
};

class Contestant {
public:
    virtual ~Contestant() = default;

    // Whether the program chooses this side's moves: they are announced and blinked, and the
    // window's clicks are ignored while one is under way.
    virtual bool isComputer() const = 0;

    // The move this side makes in `position` at the computer's `level`, drawing
    // what it needs from `random`; square -1 while it has no move to make (a person who has not
    // clicked yet, or a board with no empty square). A plain value rather than an optional one:
    // it comes back in registers, which a computer move of a few dozen nanoseconds notices.
    virtual TurnChoice chooseMove(const Position& position, Level level, Random& random) = 0;

    // The same for a search that may be called off: once `cancel` is set, a long search stops
    // at its next check and returns what it has, which the game then drops.
    virtual TurnChoice chooseMoveUnless(const Position& position, Level level, Random& random,
                                        const std::atomic<bool>& cancel)
    {
        (void)cancel;
        return chooseMove(position, level, random);
    }

    // Thinks on the other side's time from `position`, the one the other side will move from,
    // in the background until stopPondering() or this side's next move; a side that does not
    // think ahead does nothing. stopPondering() returns at once, the thinking ending within
    // moments: the caller (the window's thread) never waits for it.
    virtual void ponder(const Position& position) { (void)position; }
    virtual void stopPondering() {}
};

} // namespace avix
