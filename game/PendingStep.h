// The one step of the computer's turn that waits for its time: kept with its own wait, so that a
// modal window can put it off and give it its whole wait again when it closes, and a hurry can
// bring it forward. Dropping it, or this going away, cancels it.
#pragma once

#include <functional>
#include <utility>

#include "core/Scheduler.h"

namespace avix {

class PendingStep {
public:
    using Step = std::function<void()>;

    explicit PendingStep(Scheduler& scheduler) : scheduler_(scheduler) {}
    ~PendingStep() { drop(); }
    PendingStep(const PendingStep&) = delete;
    PendingStep& operator=(const PendingStep&) = delete;

    // `step` in place of any other, after `milliseconds`; while held it only waits to be let go.
    void start(int milliseconds, Step step)
    {
        drop();
        step_ = std::move(step);
        wait_ = milliseconds;
        if (!held_)
            ask();
    }
    // A hurry: the step runs as soon as it may, without the rest of its wait.
    void bringForward()
    {
        if (!step_)
            return;
        wait_ = 0;
        if (!held_)
            ask();
    }
    // A modal window is over the game: the step does not run until let go.
    void hold()
    {
        held_ = true;
        cancelTicket();
    }
    // The last modal window has closed: the step's whole wait starts now.
    void letGo()
    {
        held_ = false;
        if (step_)
            ask();
    }
    void drop()
    {
        cancelTicket();
        step_ = nullptr;
    }

    // A step waits, for its time or for a window to close.
    bool pending() const { return step_ != nullptr; }
    bool held() const { return held_; }

private:
    // The scheduler never runs a step inside the call that asks for it, so the ticket is this
    // step's until the step runs or is cancelled.
    void ask()
    {
        cancelTicket();
        ticket_ = scheduler_.after(wait_, [this] {
            ticket_ = 0;
            Step step = std::move(step_);
            step_ = nullptr;
            step();
        });
    }
    void cancelTicket()
    {
        if (ticket_ != 0)
            scheduler_.cancel(ticket_);
        ticket_ = 0;
    }

    Scheduler& scheduler_;
    Step step_;
    int wait_ = 0;
    bool held_ = false;
    Scheduler::Ticket ticket_ = 0;
};

} // namespace avix
