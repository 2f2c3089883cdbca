// A search asked of the scheduler's worker, from its start until the game takes its result in:
// dropping it, or this going away, drops the step that would bring it back and tells the search
// to stop. The turn's search and the hint's are each one of these.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/Scheduler.h"
#include "game/ComputerSearch.h"

namespace avix {

class PendingSearch {
public:
    using Done = std::function<void(const std::shared_ptr<ComputerSearch>&)>;

    explicit PendingSearch(Scheduler& scheduler) : scheduler_(scheduler) {}
    ~PendingSearch() { drop(); }
    PendingSearch(const PendingSearch&) = delete;
    PendingSearch& operator=(const PendingSearch&) = delete;

    // Starts `search` in place of any other; `done` runs as a step with it once it is back.
    void start(std::shared_ptr<ComputerSearch> search, Done done)
    {
        drop();
        search_ = search;
        // The scheduler never brings the search back inside this call, so the ticket is the
        // search's until it is back or dropped.
        ticket_ = scheduler_.afterWork([search] { search->run(); }, [this, search, done = std::move(done)] {
            if (search != search_)
                return; // dropped meanwhile
            ticket_ = 0;
            done(search);
        });
    }
    // Not wanted any more: its step is dropped and it stops at its next check.
    void drop()
    {
        if (ticket_ != 0)
            scheduler_.cancel(ticket_);
        ticket_ = 0;
        if (search_)
            search_->cancel();
        search_.reset();
    }
    // Its result has been taken in.
    void take() { search_.reset(); }

    // The search runs on the worker.
    bool running() const { return ticket_ != 0; }
    // It runs, or its result waits to be taken in.
    bool active() const { return search_ != nullptr; }
    bool is(const std::shared_ptr<ComputerSearch>& search) const { return search_ == search; }

private:
    Scheduler& scheduler_;
    Scheduler::Ticket ticket_ = 0;
    std::shared_ptr<ComputerSearch> search_;
};

} // namespace avix
