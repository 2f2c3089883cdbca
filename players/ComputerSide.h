// The computer's side of the board at every level: the trials of High, Medium and Low, and the Expert.
#pragma once

#include "players/ComputerPlayer.h"
#include "players/Contestant.h"
#include "players/ExpertPlayer.h"

namespace avix {

class ComputerSide final : public Contestant {
public:
    ComputerSide() = default;
    explicit ComputerSide(ExpertPlayer::Budget budget, int threads = 1) : expert_(budget, threads) {}

    bool isComputer() const override { return true; }
    // Levels 1 to 3 try squares as they always have; the Expert plans ahead and finds no line by
    // trial, so its search asks for no sound (the placement itself does).
    TurnChoice chooseMove(const Position& position, Level level, Random& random) override
    {
        lastLevel_ = level;
        if (level == Level::Expert)
            return {expert_.choose(position, random), false};
        return levels_.chooseMove(position, level, random);
    }
    TurnChoice chooseMoveUnless(const Position& position, Level level, Random& random,
                                const std::atomic<bool>& cancel) override
    {
        lastLevel_ = level;
        if (level == Level::Expert) {
            expert_.setCancel(&cancel);
            const Move move = expert_.choose(position, random);
            expert_.setCancel(nullptr);
            return {move, false};
        }
        return levels_.chooseMove(position, level, random);
    }

    // Only the Expert thinks ahead, and only once it has played at this side's level.
    void ponder(const Position& position) override
    {
        if (lastLevel_ == Level::Expert)
            expert_.ponder(position);
    }
    void stopPondering() override { expert_.stopPondering(); }

    ExpertPlayer& expert() { return expert_; }

private:
    ComputerPlayer levels_;
    ExpertPlayer expert_;
    Level lastLevel_ = Level::High;
};

} // namespace avix
