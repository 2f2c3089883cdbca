// One side of the board: a person, whose moves come from the window, or the computer.
#pragma once

#include <optional>

#include "game/Position.h"

namespace avix {

class Random;

// A move chosen for the player on turn.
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

    // The move this side makes in `position` at `difficulty` (the computer's level), drawing
    // what it needs from `random`; nothing while it has no move to make (a person who has not
    // clicked yet, or a board with no empty square).
    virtual std::optional<TurnChoice> chooseMove(const Position& position, int difficulty, Random& random) = 0;
};

// The person at the window: the game hands each placement in, and it is made once.
class Person final : public Contestant {
public:
    void take(Move move) { pending_ = move; }
    bool isComputer() const override { return false; }
    std::optional<TurnChoice> chooseMove(const Position&, int, Random&) override
    {
        std::optional<TurnChoice> choice;
        if (pending_)
            choice = TurnChoice{*pending_, false};
        pending_.reset();
        return choice;
    }

private:
    std::optional<Move> pending_;
};

} // namespace avix
