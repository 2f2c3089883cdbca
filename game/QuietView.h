// A view for a game nobody watches (a benchmark, a check run): it shows nothing, waits for
// nothing, answers every box at once, and files a finished game where it is told to.
#pragma once

#include <functional>
#include <string>

#include "game/GameView.h"
#include "game/HighScoreList.h"

namespace avix {

class QuietView final : public GameView {
public:
    // Counted so a benchmark can check that the game it timed really was played.
    int matchLines = 0;
    int programEnds = 0;
    // Where a finished game is filed, if anywhere.
    settings::SettingsStore* store = nullptr;
    // Called when the turn passes, the commands may have changed, or the game has ended: for a
    // driver that plays a side when it is on turn.
    std::function<void()> onChange;

    void setScoreCaption(Player, const std::string&) override {}
    void showTurn(Player) override { changed(); }
    void setBoardPointer(Letter) override {}
    void showPlacement(const Placement&) override {}
    void showBlink(int, Letter) override {}
    void drawMatchLine(const MatchLine&, Player, const std::string&, int) override { ++matchLines; }
    void messageBox(const std::string&, const std::string&, MessageStyle) override {}
    void showMoveMessage(const std::string&, float) override {}
    void closeMoveMessage() override {}
    void requestSound(bool) override {}
    void whenSoundEnds(std::function<void()> ended) override { ended(); }
    std::string fileResult(const GameResult& result) override
    {
        return store ? fileHighScore(*store, result) : std::string();
    }
    void showHighScores() override {}
    void endProgram() override
    {
        ++programEnds;
        changed();
    }
    void returnBeforeGame() override {}
    void restoreSquare(int, Letter) override {}
    void keepMatchLines(int) override {}
    void showLastMove(int, Player) override {}
    void showHint(int, Letter, Player) override {}
    void tell(const std::string&) override {}
    void updateCommands() override { changed(); }

private:
    void changed()
    {
        if (onChange)
            onChange();
    }
};

} // namespace avix
