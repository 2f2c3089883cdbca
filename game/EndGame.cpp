// The end of a game: sounds, the result handed out for the high score list, the result and the
// closing boxes. Each waited sound's end starts the step after it.
#include "game/Game.h"

#include "game/GameView.h"
#include "game/HighScoreList.h"

namespace avix {

void Game::endGame()
{
    // A close can arrive while one of this sequence's own boxes is up: never twice.
    if (finished())
        return;
    dropPending(); // a computer letter shown and not yet played does not count
    closeMoveWindow();
    stage_ = EndRunning{};
    view_.updateCommands(); // nothing is offered while the end runs: it answers no command

    endAfterSound(2, [this] {
        const GameResult game = result();
        // A practice game is not filed.
        const std::string rankingLine = game.practice ? std::string(kNotRankedLine) : view_.fileResult(game);
        const ResultBox box = resultBox(game, rankingLine);
        view_.messageBox(box.text, box.title, MessageStyle::Exclamation);
        endAfterSound(1, [this] { finishEndGame(); });
    });
}

// Plays `soundsLeft` sounds one after the other, each to its end, then runs `next`.
void Game::endAfterSound(int soundsLeft, Step next)
{
    if (soundsLeft == 0) {
        next();
        return;
    }
    view_.requestSound(true);
    std::weak_ptr<Game*> self = self_;
    view_.whenSoundEnds([self, soundsLeft, next = std::move(next)] {
        if (const auto game = self.lock(); game && *game)
            (*game)->endAfterSound(soundsLeft - 1, next);
    });
}

void Game::finishEndGame()
{
    view_.showHighScores();
    view_.updateCommands();
    if (state_.playAgain) { // no closing box: the window is ready for the next game
        stage_ = GameOver{};
        view_.returnBeforeGame();
        return;
    }
    view_.messageBox(thanksText(), "Game Over", MessageStyle::Information);
    stage_ = GameOver{};
    view_.endProgram();
}

} // namespace avix
