// The end of a game, as an object of its own beside the turn: two waited sounds, the result filed
// and shown, one more sound, the high score list, and then the closing box and the end of the
// program, or the window's return for another game.
#pragma once

#include <functional>
#include <memory>

#include "game/HighScoreList.h"

namespace avix {

class GameView;

class GameEnd {
public:
    // What the end asks of the game it ends, each when it comes to it.
    struct Asks {
        std::function<GameResult()> result; // after the first sounds: the game's result
        std::function<bool()> playAgain;    // after the list: whether another game follows
        std::function<void()> over;         // the end has run, just before the return or the end
    };

    explicit GameEnd(GameView& view);
    // A sound's end that comes after this is gone does nothing.
    ~GameEnd();
    GameEnd(const GameEnd&) = delete;
    GameEnd& operator=(const GameEnd&) = delete;

    // Each waited sound's end starts the step after it; nothing here blocks.
    void run(Asks asks);

private:
    void afterSounds(int soundsLeft, std::function<void()> next);
    void showResult();
    void finish();

    GameView& view_;
    Asks asks_;
    // The sounds' ends find out through this whether the end is still there.
    std::shared_ptr<GameEnd*> self_;
};

} // namespace avix
