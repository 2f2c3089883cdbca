// One computer choice made off the window's thread.
#include "game/ComputerSearch.h"

#include <exception>

namespace avix {

ComputerSearch::ComputerSearch(const Position& position, Level level, const Random& random, Contestant& computer,
                               std::mutex& computerInUse)
    : position(position)
    , level(level)
    , random_(random.clone(), draws)
    , computer_(computer)
    , computerInUse_(computerInUse)
{
}

void ComputerSearch::run()
{
    {
        // Called off before it began: the game may be gone, with the lock below; touch nothing.
        const std::lock_guard<std::mutex> lock(finishedLock_);
        if (cancelled.load(std::memory_order_relaxed))
            return;
        started_ = true;
    }
    {
        // A search called off a moment ago may still be finishing with the same player.
        const std::lock_guard<std::mutex> inUse(computerInUse_);
        try {
            if (!cancelled.load(std::memory_order_relaxed))
                choice = computer_.chooseMoveUnless(position, level, random_, cancelled);
        } catch (const std::exception& e) {
            // Nothing may leave the worker thread: the error is carried back to the window's.
            choice = {};
            failure = e.what();
        }
    }
    {
        const std::lock_guard<std::mutex> lock(finishedLock_);
        finished_ = true;
    }
    finishedChanged_.notify_all();
}

bool ComputerSearch::over()
{
    const std::lock_guard<std::mutex> lock(finishedLock_);
    return finished_ || (!started_ && cancelled.load(std::memory_order_relaxed));
}

void ComputerSearch::cancelAndWait()
{
    std::unique_lock<std::mutex> lock(finishedLock_);
    cancelled.store(true, std::memory_order_relaxed);
    finishedChanged_.wait(lock, [this] { return !started_ || finished_; });
}

} // namespace avix
