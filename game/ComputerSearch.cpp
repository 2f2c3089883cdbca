// One computer choice made off the window's thread.
#include "game/ComputerSearch.h"

#include <exception>

namespace avix {

ComputerSearch::ComputerSearch(const Position& position, Level level, const Random& random,
                               std::shared_ptr<Contestant> computer, std::shared_ptr<std::mutex> computerInUse)
    // The board, the scores and the turn, without the moves that led here: the search never
    // takes back more than it placed, and a long game's moves cost a copy at every turn.
    : position(position.board(), position.score(Player::One), position.score(Player::Two), position.toMove())
    , level(level)
    , random_(random.clone(), draws)
    , computer_(std::move(computer))
    , computerInUse_(std::move(computerInUse))
{
}

void ComputerSearch::run()
{
    // A search called off a moment ago may still be finishing with the same player; one called
    // off before it got the player never asks it.
    const std::lock_guard<std::mutex> inUse(*computerInUse_);
    if (cancelled.load(std::memory_order_relaxed))
        return;
    try {
        choice = computer_->chooseMoveUnless(position, level, random_, cancelled);
    } catch (const std::exception& e) {
        // Nothing may leave the worker thread: the error is carried back to the window's.
        choice = {};
        failure = e.what();
    }
}

} // namespace avix
