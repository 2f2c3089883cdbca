// The computer player's search.
#include "game/ComputerPlayer.h"

#include <algorithm>

#include "game/Game.h"
#include "game/GameView.h"
#include "game/Random.h"

namespace avix {

int ComputerPlayer::pickPosition(int n, float r)
{
    const int p = static_cast<int>(static_cast<float>(n) * r);
    return std::clamp(p, 0, n - 1);
}

bool ComputerPlayer::givesUp(int difficulty, float r)
{
    return static_cast<int>(static_cast<float>(difficulty) * r) != 0;
}

Letter ComputerPlayer::randomLetter(float r)
{
    return static_cast<int>(2.0f * r) == 1 ? Letter::S : Letter::O;
}

int ComputerPlayer::choose(Game& game, GameView& view, Random& random)
{
    view.processEvents();
    GameState& state = game.state();
    if (state.finished || state.board.full())
        return -1;

    candidates_.reset(state.board);
    int index = -1;
    bool gaveUp = false;
    while (!gaveUp && candidates_.size() > 0) {
        index = candidates_.at(pickPosition(candidates_.size(), random.next()));
        for (Letter letter : {Letter::S, Letter::O}) {
            state.currentLetter = letter;
            if (givesUp(state.difficulty, random.next())) {
                gaveUp = true;
                break;
            }
            if (game.matchMade(index, true))
                return index;
        }
        if (!gaveUp)
            candidates_.remove(index);
    }
    state.currentLetter = randomLetter(random.next());
    return index;
}

} // namespace avix
