// The computer's search as the rules read, with a plain list: the yardstick for the fast one.
#pragma once

#include <vector>

#include "players/Contestant.h"
#include "core/Random.h"

namespace avix::test {

class ReferenceComputerPlayer final : public Contestant {
public:
    bool isComputer() const override { return true; }

    TurnChoice chooseMove(const Position& position, Level level, Random& random) override
    {
        const int difficulty = numberOf(level);
        std::vector<int> candidates;
        for (int r = 0; r < position.rows(); ++r)
            for (int c = 0; c < position.cols(); ++c)
                if (position.at(position.index(r, c)) == Letter::None)
                    candidates.push_back(position.index(r, c));
        if (candidates.empty())
            return {};

        int index = -1;
        bool gaveUp = false;
        while (!gaveUp) {
            const int n = static_cast<int>(candidates.size());
            int p = static_cast<int>(static_cast<float>(n) * random.next());
            if (p > n - 1)
                p = n - 1;
            index = candidates[static_cast<std::size_t>(p)];
            for (Letter letter : {Letter::S, Letter::O}) {
                if (static_cast<int>(static_cast<float>(difficulty) * random.next()) != 0) {
                    gaveUp = true;
                    break;
                }
                if (position.scores(Move{index, letter}))
                    return TurnChoice{{index, letter}, true};
            }
            if (gaveUp)
                break;
            candidates.erase(candidates.begin() + p);
            if (candidates.empty())
                break;
        }
        const Letter letter = static_cast<int>(2.0f * random.next()) == 1 ? Letter::S : Letter::O;
        return TurnChoice{{index, letter}, false};
    }
};

} // namespace avix::test
