// The computer's search as the rules read, with a plain list: the yardstick for the fast one.
#pragma once

#include <vector>

#include "game/Game.h"
#include "game/GameView.h"
#include "game/Random.h"

namespace avix::test {

inline int referenceChooseComputerSquare(Game& game, GameView& view, Random& random)
{
    view.processEvents();
    GameState& state = game.state();
    if (state.finished)
        return -1;
    std::vector<int> candidates;
    for (int r = 0; r < state.board.rows(); ++r)
        for (int c = 0; c < state.board.cols(); ++c)
            if (state.board.at(r, c) == Letter::None)
                candidates.push_back(state.board.index(r, c));
    if (candidates.empty())
        return -1;

    int index = -1;
    bool gaveUp = false;
    while (!gaveUp) {
        const int n = static_cast<int>(candidates.size());
        int p = static_cast<int>(static_cast<float>(n) * random.next());
        if (p > n - 1)
            p = n - 1;
        index = candidates[static_cast<std::size_t>(p)];
        for (Letter letter : {Letter::S, Letter::O}) {
            state.currentLetter = letter;
            if (static_cast<int>(static_cast<float>(state.difficulty) * random.next()) != 0) {
                gaveUp = true;
                break;
            }
            if (game.matchMade(index, true))
                return index;
        }
        if (gaveUp)
            break;
        candidates.erase(candidates.begin() + p);
        if (candidates.empty())
            break;
    }
    state.currentLetter = static_cast<int>(2.0f * random.next()) == 1 ? Letter::S : Letter::O;
    return index;
}

} // namespace avix::test
