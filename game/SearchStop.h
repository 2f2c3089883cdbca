// When the Expert's search must stop: its share of the work, the clock, or a cancel from outside.
#pragma once

#include <atomic>
#include <chrono>

#include "game/PlanGrid.h"

namespace avix {

class SearchStop {
public:
    using Clock = std::chrono::steady_clock;

    // `placements` counts letters placed on `grid` from now on; `cancel` may be null.
    SearchStop(const PlanGrid& grid, long long placements, Clock::time_point deadline, const std::atomic<bool>* cancel)
        : grid_(grid)
        , first_(grid.placementsEver())
        , nextLook_(first_ + kPlacementsBetweenLooks)
        , placements_(placements)
        , deadline_(deadline)
        , cancel_(cancel)
    {
    }

    // Looked at often: the work on every call, the clock and the cancel once 256 more letters
    // have been placed since they were last looked at (however many each step placed).
    bool reached()
    {
        if (stopped_)
            return true;
        const long long made = grid_.placementsEver();
        if (made - first_ > placements_)
            stopped_ = true;
        else if (made >= nextLook_) {
            nextLook_ = made + kPlacementsBetweenLooks;
            stopped_ = lookOutside();
        }
        return stopped_;
    }
    // The clock and the cancel at once, for the loops that place nothing for a while.
    bool reachedNow()
    {
        if (!stopped_ && (grid_.placementsEver() - first_ > placements_ || lookOutside()))
            stopped_ = true;
        return stopped_;
    }
    bool stopped() const { return stopped_; }
    long long used() const { return grid_.placementsEver() - first_; }

private:
    // About 256 letters take a few microseconds to place: the clock is read that often.
    static constexpr long long kPlacementsBetweenLooks = 256;

    bool lookOutside() const
    {
        return (cancel_ && cancel_->load(std::memory_order_relaxed)) || Clock::now() >= deadline_;
    }

    const PlanGrid& grid_;
    long long first_;
    long long nextLook_;
    long long placements_;
    Clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
    bool stopped_ = false;
};

} // namespace avix
