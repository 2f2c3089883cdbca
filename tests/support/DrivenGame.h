// A game whose every entry is followed, as in the program, by the steps it asked for: the
// scheduler runs them once the entry has returned, as the event loop would.
#pragma once

#include "core/InlineScheduler.h"
#include "game/Game.h"

namespace avix::test {

class DrivenGame : public Game {
public:
    DrivenGame(GameView& view, Random& random, Clock& clock, InlineScheduler& scheduler)
        : Game(view, random, clock, scheduler)
        , steps_(scheduler)
    {
    }

    void chooseLetter(Letter letter) { then(&Game::chooseLetter, letter); }
    void pressSquare(int index, Letter letter) { then(&Game::pressSquare, index, letter); }
    void playComputerTurn() { then(&Game::playComputerTurn); }
    void endGame() { then(&Game::endGame); }
    void hurry() { then(&Game::hurry); }
    void hold() { then(&Game::hold); }
    void release() { then(&Game::release); }
    void undo() { then(&Game::undo); }
    void redo() { then(&Game::redo); }
    void hint() { then(&Game::hint); }

private:
    template <typename... Args, typename... Given>
    void then(void (Game::*entry)(Args...), Given&&... given)
    {
        (this->*entry)(std::forward<Given>(given)...);
        steps_.runUntilIdle();
    }

    InlineScheduler& steps_;
};

} // namespace avix::test
