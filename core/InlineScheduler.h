// A scheduler with no clock and no threads: the steps asked for wait in order until the owner
// runs them (as an event loop would once the call that asked has returned), the waits only
// counted, and work runs on the thread that runs the steps. For games that no one watches.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

#include "core/Scheduler.h"

namespace avix {

class InlineScheduler : public Scheduler {
public:
    // The time the waits asked for add up to, in milliseconds.
    long long waitedMs() const { return waitedMs_; }

    // Steps run in order of asking, each after the one that asked for it has returned.
    Ticket after(int milliseconds, Step step) override
    {
        const Ticket ticket = ++lastTicket_;
        queue_.push_back({ticket, milliseconds, nullptr, std::move(step)});
        wake();
        return ticket;
    }

    Ticket afterWork(Step work, Step done) override
    {
        const Ticket ticket = ++lastTicket_;
        queue_.push_back({ticket, 0, std::move(work), std::move(done)});
        wake();
        return ticket;
    }

    // Runs every step waiting and every step they lead to, until none is left; does nothing when
    // called from inside a step (the steps already running go on).
    void runUntilIdle() { drain(); }

    void cancel(Ticket ticket) override
    {
        for (Pending& pending : queue_)
            if (pending.ticket == ticket)
                pending.cancelled = true;
    }

    // Called whenever a step is asked for: an event loop that runs the steps is woken here.
    std::function<void()> onQueued;

    // Whether no step is waiting to run.
    bool idle() const { return queue_.empty(); }

protected:
    struct Pending {
        Ticket ticket;
        int milliseconds;
        Step work; // null for a plain wait
        Step step;
        bool cancelled = false;
    };

    // What happens while a step waits; the events of the window would arrive here.
    virtual void waiting(const Pending& pending) { waitedMs_ += pending.milliseconds > 0 ? pending.milliseconds : 0; }
    // Runs a piece of work; here, on this thread.
    virtual void runWork(Step& work) { work(); }

private:
    void drain()
    {
        if (draining_)
            return;
        draining_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{draining_};
        while (!queue_.empty()) {
            if (queue_.front().cancelled) {
                queue_.pop_front();
                continue;
            }
            waiting(queue_.front());
            // Whatever came during the wait may have cancelled it.
            if (queue_.empty() || queue_.front().cancelled)
                continue;
            Pending pending = std::move(queue_.front());
            queue_.pop_front();
            if (pending.work)
                runWork(pending.work);
            pending.step();
        }
    }

    void wake()
    {
        if (onQueued)
            onQueued();
    }

    std::deque<Pending> queue_;
    Ticket lastTicket_ = 0;
    long long waitedMs_ = 0;
    bool draining_ = false;
};

} // namespace avix
