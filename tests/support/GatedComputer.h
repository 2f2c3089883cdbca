// A computer side whose search waits at a gate the test opens, or until it is told to stop: so a
// test can make anything arrive while the computer thinks. Behind the gate it plays as the
// Expert on one thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "support/TestBudget.h"
#include "players/ComputerSide.h"

namespace avix::test {

class GatedComputer final : public Contestant {
public:
    bool isComputer() const override { return true; }
    TurnChoice chooseMove(const Position& position, Level level, Random& random) override
    {
        const std::atomic<bool> never{false};
        return chooseMoveUnless(position, level, random, never);
    }
    TurnChoice chooseMoveUnless(const Position& position, Level level, Random& random,
                                const std::atomic<bool>& cancel) override
    {
        {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            // Told to stop: the flag is read at each look, as a search reads it between nodes.
            while (!open_ && (deaf_ || !cancel.load()))
                changed_.wait_for(lock, std::chrono::milliseconds(1));
            if (!open_) {
                ++stopped_;
                return {};
            }
        }
        return inner_.chooseMoveUnless(position, level, random, cancel);
    }

    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // A side that does not hear the stop: it waits at the gate until the gate opens.
    void ignoreStop(bool deaf)
    {
        const std::lock_guard lock(mutex_);
        deaf_ = deaf;
    }
    void close()
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    // Waits (at most a few seconds) until `count` searches have reached the gate.
    bool waitStarted(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ >= count; });
    }
    int started()
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    // Searches that were told to stop while they waited at the gate.
    int stopped()
    {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    ComputerSide inner_{test::kTestBudget, 1};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false, deaf_ = false;
    int started_ = 0, stopped_ = 0;
};

} // namespace avix::test
