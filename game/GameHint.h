// The hint, as an object of its own beside the turn: the Expert's choice for the person on turn,
// searched on the worker thread with numbers of its own, and shown and told when it comes back,
// unless the game has moved on meanwhile. A modal window over the game holds a result that has
// come back until the window closes.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "core/Scheduler.h"
#include "game/PendingSearch.h"
#include "game/PendingStep.h"
#include "players/Contestant.h"
#include "rules/Position.h"

namespace avix {

class GameView;

class GameHint {
public:
    // Asked when the choice is back: whether it may still be shown (the game makes itself a
    // practice game when it says yes).
    using Wanted = std::function<bool(Move)>;

    GameHint(GameView& view, Scheduler& scheduler);

    // Starts the search for `position` on `computer` (one search at a time holds `inUse`), in
    // place of any hint on its way.
    void ask(const Position& position, std::shared_ptr<Contestant> computer, std::shared_ptr<std::mutex> inUse,
             Wanted wanted);
    // Not wanted any more: its search stops at its next check, a result waiting is dropped.
    void drop();
    void hold() { shown_.hold(); }
    void letGo() { shown_.letGo(); }
    // Its search runs, or its result waits for a window to close.
    bool active() const { return search_.active() || shown_.pending(); }

private:
    void show(const ComputerSearch& search);

    GameView& view_;
    Wanted wanted_;
    PendingStep shown_;     // the result back, waiting to be shown
    PendingSearch search_;  // the search on its way
};

} // namespace avix
