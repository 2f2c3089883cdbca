// The end of a game: sounds, the result handed out for the high score list, the result and the
// closing boxes. Each waited sound's end starts the step after it.
#include "game/GameEnd.h"

#include <utility>

#include "game/GameView.h"

namespace avix {

GameEnd::GameEnd(GameView& view) : view_(view), self_(std::make_shared<GameEnd*>(this)) {}

GameEnd::~GameEnd() { *self_ = nullptr; }

void GameEnd::run(Asks asks)
{
    asks_ = std::move(asks);
    afterSounds(2, [this] { showResult(); });
}

// Plays `soundsLeft` sounds one after the other, each to its end, then runs `next`.
void GameEnd::afterSounds(int soundsLeft, std::function<void()> next)
{
    if (soundsLeft == 0) {
        next();
        return;
    }
    view_.requestSound(true);
    std::weak_ptr<GameEnd*> self = self_;
    view_.whenSoundEnds([self, soundsLeft, next = std::move(next)] {
        if (const auto end = self.lock(); end && *end)
            (*end)->afterSounds(soundsLeft - 1, next);
    });
}

void GameEnd::showResult()
{
    const GameResult game = asks_.result();
    // A practice game is not filed.
    const std::string rankingLine = game.practice ? std::string(kNotRankedLine) : view_.fileResult(game);
    const ResultBox box = resultBox(game, rankingLine);
    view_.messageBox(box.text, box.title, MessageStyle::Exclamation);
    afterSounds(1, [this] { finish(); });
}

void GameEnd::finish()
{
    view_.showHighScores();
    view_.updateCommands();
    if (asks_.playAgain()) { // no closing box: the window is ready for the next game
        asks_.over();
        view_.returnBeforeGame();
        return;
    }
    view_.messageBox(thanksText(), "Game Over", MessageStyle::Information);
    asks_.over();
    view_.endProgram();
}

} // namespace avix
