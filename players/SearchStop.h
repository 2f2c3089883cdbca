// When the Expert's search must stop: its share of the work, the clock, or a cancel from outside.
#pragma once

#include <atomic>
#include <chrono>

#include "players/PlanGrid.h"

namespace avix {

class SearchStop {
public:
    using Clock = std::chrono::steady_clock;

    // `placements` counts letters placed on `grid` from now on; `cancel` may be null.
    SearchStop(const PlanGrid& grid, long long placements, Clock::time_point deadline, const std::atomic<bool>* cancel)
        : grid_(grid)
        , first_(grid.placementsEver())
        , placements_(placements)
        , deadline_(deadline)
        , cancel_(cancel)
    {
    }

    // Looked at on every placement: the work each time, the clock and the cancel every eighth
    // time (reading the clock costs a twentieth of a placement; eight placements take well under
    // a microsecond).
    bool reached() { return stopped_ || settle((++calls_ & 7) == 0); }
    // Every test looks at the clock and the cancel, for the loops that place nothing for a while.
    bool reachedNow() { return stopped_ || settle(true); }
    // A second flag that ends the search too: the solver beside it has found the move.
    void alsoWatch(const std::atomic<bool>* flag) { also_ = flag; }
    bool stopped() const { return stopped_; }
    long long used() const { return grid_.placementsEver() - first_; }

private:
    bool settle(bool outsideToo)
    {
        stopped_ = grid_.placementsEver() - first_ > placements_ || (outsideToo && lookOutside());
        return stopped_;
    }
    bool lookOutside() const
    {
        return (cancel_ && cancel_->load(std::memory_order_relaxed)) || (also_ && also_->load(std::memory_order_relaxed))
               || Clock::now() >= deadline_;
    }

    const PlanGrid& grid_;
    long long first_;
    long long placements_;
    Clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
    const std::atomic<bool>* also_ = nullptr;
    bool stopped_ = false;
    unsigned calls_ = 0;
};

} // namespace avix
