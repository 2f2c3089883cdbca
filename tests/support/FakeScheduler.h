// A stand-in scheduler: the game's steps run in order at once, every wait asked for is recorded,
// and each search runs on the scheduler's own worker thread and is waited for at once.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/InlineScheduler.h"

namespace avix::test {

class FakeScheduler : public InlineScheduler {
public:
    FakeScheduler() = default;
    FakeScheduler(const FakeScheduler&) = delete;
    FakeScheduler& operator=(const FakeScheduler&) = delete;
    ~FakeScheduler() override
    {
        if (!worker_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }

    std::vector<int> waits; // every wait asked for, in milliseconds, in order (searches not counted)
    int works = 0;          // searches run off the calling thread
    // When set, each wait is logged as "wait 400" and each search as "think", among the view's calls.
    std::vector<std::string>* log = nullptr;
    // Runs during every wait and before every search, as a click, a key or a close arriving
    // meanwhile would.
    std::function<void()> onWait;

    // The waits longer than 0 (the blink's phases when the wait time is above 0).
    int longWaits() const
    {
        int n = 0;
        for (int ms : waits)
            n += ms > 0;
        return n;
    }

protected:
    void waiting(const Pending& pending) override
    {
        InlineScheduler::waiting(pending);
        if (pending.work) {
            ++works;
            if (log)
                log->push_back("think");
        } else {
            waits.push_back(pending.milliseconds);
            if (log)
                log->push_back("wait " + std::to_string(pending.milliseconds));
        }
        if (onWait)
            onWait();
    }

    // One worker thread for the scheduler's life, as the program keeps one: a thread started
    // for every search cost more than the searches of a whole game on a busy machine.
    void runWork(Step& work) override
    {
        if (!worker_.joinable())
            worker_ = std::thread([this] { serve(); });
        std::unique_lock lock(mutex_);
        work_ = &work;
        changed_.notify_all();
        changed_.wait(lock, [this] { return work_ == nullptr; });
    }

private:
    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return work_ != nullptr || closing_; });
            if (closing_)
                return;
            Step* work = work_;
            lock.unlock();
            (*work)();
            lock.lock();
            work_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    Step* work_ = nullptr; // the search asked for, until it has run
    bool closing_ = false;
    std::thread worker_;
};

} // namespace avix::test
