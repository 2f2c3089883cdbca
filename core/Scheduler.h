// How the game paces itself: each step runs to its end on the window's thread and asks for the
// next one after a wait; long work runs on a worker thread and comes back as a step.
#pragma once

#include <cstdint>
#include <functional>

namespace avix {

class Scheduler {
public:
    using Step = std::function<void()>;
    // Names one pending step; 0 names none.
    using Ticket = std::uint64_t;

    virtual ~Scheduler() = default;

    // Runs `step` on this thread once `milliseconds` have passed (0 or less: as soon as the
    // events already waiting have been handled). Never before the call returns: the caller
    // holds the ticket until the step runs or is cancelled.
    virtual Ticket after(int milliseconds, Step step) = 0;
    // Runs `work` on a worker thread, then `done` on this thread as a step (never before the call
    // returns). `work` touches only what it was given; cancelling drops `done`, and `work` learns
    // of it through its own flag.
    virtual Ticket afterWork(Step work, Step done) = 0;
    // The step of `ticket` will not run. A ticket whose step has run, or 0, is ignored.
    virtual void cancel(Ticket ticket) = 0;
};

} // namespace avix
