// One computer choice made off the window's thread: a copy of the position and of the random
// generator, the computer's side to ask, and what came of it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Random.h"
#include "players/Contestant.h"
#include "rules/Position.h"

namespace avix {

struct ComputerSearch {
    // The search owns a share of what it uses (the computer's side, unless the game's caller
    // keeps that alive, and the lock that lets one search at a time use it), so the game that
    // asked for it may go while it runs: nobody waits for it.
    ComputerSearch(const Position& position, Level level, const Random& random, std::shared_ptr<Contestant> computer,
                   std::shared_ptr<std::mutex> computerInUse);

    // On the worker thread: asks the computer for its move (unless called off first).
    void run();
    // Tells the search to stop at its next check; what it finds is then dropped.
    void cancel() { cancelled.store(true, std::memory_order_relaxed); }

    const Position position; // the game's own may change while the search runs
    const Level level;
    TurnChoice choice; // read only once the search is finished
    // What went wrong when the computer's side threw instead of choosing (out of memory, say):
    // the search then ends with no choice, and the game shows this as any unexpected error.
    std::optional<std::string> failure;
    int draws = 0;     // how many numbers the search drew from its copy of the generator
    std::atomic<bool> cancelled{false};

private:
    // Counts the draws made through it, so the game's own generator can skip the same number.
    class CountingRandom final : public Random {
    public:
        CountingRandom(std::unique_ptr<Random> source, int& draws) : source_(std::move(source)), draws_(draws) {}
        float next() override
        {
            ++draws_;
            return source_->next();
        }
        void skip(int count) override
        {
            draws_ += count > 0 ? count : 0;
            source_->skip(count);
        }
        std::unique_ptr<Random> clone() const override { return source_->clone(); }

    private:
        std::unique_ptr<Random> source_;
        int& draws_;
    };

    CountingRandom random_;
    std::shared_ptr<Contestant> computer_;
    std::shared_ptr<std::mutex> computerInUse_;
};

} // namespace avix
