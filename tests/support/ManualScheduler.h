// A stand-in scheduler that runs nothing until the test says so: each step waits in a queue for
// its time on the scheduler's own clock, each search runs on a thread of its own, and its result
// comes back only when the test runs the queue. So a click, a key or a close can land while a
// search runs, or while its finished result waits to come back.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Scheduler.h"

namespace avix::test {

class ManualScheduler final : public Scheduler {
public:
    ManualScheduler() = default;
    ManualScheduler(const ManualScheduler&) = delete;
    ManualScheduler& operator=(const ManualScheduler&) = delete;
    // Every search must be able to end by then (a test opens what holds one before it goes).
    ~ManualScheduler() override
    {
        for (auto& job : jobs_)
            if (job->thread.joinable())
                job->thread.join();
    }

    Ticket after(int milliseconds, Step step) override
    {
        steps_.push_back({++lastTicket_, now_ + std::max(milliseconds, 0), std::move(step)});
        return lastTicket_;
    }

    Ticket afterWork(Step work, Step done) override
    {
        auto job = std::make_shared<Job>();
        job->ticket = ++lastTicket_;
        job->done = std::move(done);
        jobs_.push_back(job);
        job->thread = std::thread([this, job, work = std::move(work)] {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !startsHeld_; });
            }
            work();
            const std::lock_guard lock(mutex_);
            job->finished = true;
            finishedOrder_.push_back(job);
            changed_.notify_all();
        });
        return job->ticket;
    }

    void cancel(Ticket ticket) override
    {
        std::erase_if(steps_, [ticket](const Pending& p) { return p.ticket == ticket; });
        for (auto& job : jobs_)
            if (job->ticket == ticket)
                job->cancelled = true;
    }

    // Runs every step as its time comes and every finished search's result, in order, until
    // nothing is left but searches still running. Returns how many steps ran.
    int runWhileSearchesRun(int maxSteps = 100000)
    {
        int ran = 0;
        while (ran < maxSteps && runOne())
            ++ran;
        return ran;
    }

    // Runs the steps whose time comes within the next `milliseconds` on the scheduler's clock,
    // in order of their times, then moves the clock to the end of that span: a repeating wait
    // runs only as often as that span holds it. Returns how many steps ran (at most maxSteps).
    int runFor(int milliseconds, int maxSteps = 100000)
    {
        const int until = now_ + std::max(milliseconds, 0);
        int ran = 0;
        while (ran < maxSteps && !steps_.empty()) {
            const auto next = earliest();
            if (next->due > until)
                break;
            Pending pending = std::move(*next);
            steps_.erase(next);
            now_ = std::max(now_, pending.due);
            pending.step();
            ++ran;
        }
        now_ = std::max(now_, until);
        return ran;
    }
    // The scheduler's clock, in milliseconds from its making.
    int now() const { return now_; }

    // The same, waiting for each running search to finish (at most `limit` each): false when
    // one did not.
    bool runAll(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        for (int rounds = 0; rounds < 100000; ++rounds) {
            runWhileSearchesRun();
            if (!searchRunning())
                return steps_.empty() && undelivered() == 0;
            if (!waitForASearch(limit))
                return false;
        }
        return false;
    }

    // Waits (at most `limit`) until no search is running, without taking any result in: the
    // results then wait to come back. False when one is still running.
    bool waitForSearches(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return runningLocked() == 0; });
    }

    // While held, a search asked for does not begin: its thread waits before the work.
    void holdStarts(bool held)
    {
        const std::lock_guard lock(mutex_);
        startsHeld_ = held;
        changed_.notify_all();
    }

    bool searchRunning()
    {
        const std::lock_guard lock(mutex_);
        return runningLocked() > 0;
    }
    // Finished searches whose result (or cancellation) has not been taken in yet.
    int undelivered()
    {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(finishedOrder_.size());
    }
    bool idle() { return steps_.empty() && !searchRunning() && undelivered() == 0; }

private:
    struct Pending {
        Ticket ticket;
        int due;
        Step step;
    };
    struct Job {
        Ticket ticket = 0;
        Step done;
        bool finished = false;  // guarded by mutex_
        bool cancelled = false; // the window's thread only
        std::thread thread;
    };

    int runningLocked() const
    {
        int n = 0;
        for (const auto& job : jobs_)
            n += !job->finished;
        return n;
    }

    bool waitForASearch(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return !finishedOrder_.empty() || runningLocked() == 0; });
    }

    // The first of the steps due soonest: steps due at the same time run in the order asked for.
    std::vector<Pending>::iterator earliest()
    {
        return std::min_element(steps_.begin(), steps_.end(),
                                [](const Pending& a, const Pending& b) { return a.due < b.due; });
    }

    // A finished search's result first, as its post would arrive; then the earliest step.
    bool runOne()
    {
        std::shared_ptr<Job> job;
        {
            const std::lock_guard lock(mutex_);
            if (!finishedOrder_.empty()) {
                job = finishedOrder_.front();
                finishedOrder_.pop_front();
            }
        }
        if (job) {
            job->thread.join();
            if (!job->cancelled)
                job->done();
            return true;
        }
        if (steps_.empty())
            return false;
        const auto next = earliest();
        Pending pending = std::move(*next);
        steps_.erase(next);
        now_ = std::max(now_, pending.due);
        pending.step();
        return true;
    }

    std::vector<Pending> steps_;
    std::vector<std::shared_ptr<Job>> jobs_;
    std::deque<std::shared_ptr<Job>> finishedOrder_; // guarded by mutex_
    std::mutex mutex_;
    std::condition_variable changed_;
    Ticket lastTicket_ = 0;
    int now_ = 0;
    bool startsHeld_ = false; // guarded by mutex_
};

} // namespace avix::test
