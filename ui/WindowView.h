// What the engine asks the main window to show, carried out on the window's controls.
// (Captions, turn, pointer, squares, lines, message boxes, sounds, the high score list, the end.)
#pragma once

#include <array>
#include <functional>

#include "game/GameView.h"
#include "game/GameView.h"

class QLabel;
class QWidget;

namespace avix {

class Announcer;
class BoardWidget;
class LetterButton;
class MessageWindow;
class PiecePictures;
class SoundPool;
class WindowSystem;

namespace settings {
class SettingsStore;
}

class WindowView : public GameView {
public:
    // The window's controls the view shows the game on; the window builds and owns them.
    struct Controls {
        QWidget* window = nullptr;
        QWidget* toolbar = nullptr;
        std::array<QLabel*, 2> scores{};              // Player 1's, Player 2's
        std::array<LetterButton*, 2> letterButtons{}; // S, O
        BoardWidget* board = nullptr;
        Announcer* announcer = nullptr;
        MessageWindow* messageWindow = nullptr;
        QLabel* waiting = nullptr; // whom a network game waits for
    };
    // The game tells it all it shows: it reads nothing back from the game.
    WindowView(const Controls& controls, WindowSystem& windows, SoundPool& sounds, settings::SettingsStore& store,
               PiecePictures& pieces);

    // The single-line border that marks the player to move, or none; the caption is fitted again.
    static void setBorder(QLabel& label, bool single);
    // The program is ending: the window closes without the end of the game.
    bool ending() const { return ending_; }

    void setScoreCaption(Player player, const std::string& caption) override;
    void showTurn(Player toMove) override;
    void setBoardPointer(Letter letter) override;
    void showWaitingFor(const std::string& name) override;
    void showPlacement(const Placement& placement) override;
    void showBlink(int index, Letter letter) override;
    void drawMatchLine(const MatchLine& line, Player player, const std::string& playerName, int score) override;
    void messageBox(const std::string& text, const std::string& title, MessageStyle style) override;
    void showMoveMessage(const std::string& text, float seconds) override;
    void closeMoveMessage() override;
    void requestSound(bool wait) override;
    void whenSoundEnds(std::function<void()> ended) override;
    std::string fileResult(const GameResult& result) override;
    void showHighScores() override;
    void endProgram() override;
    void returnBeforeGame() override;
    void restoreSquare(int index, Letter letter) override;
    void keepMatchLines(int count) override;
    void showLastMove(int index, Player mover) override;
    void showHint(int index, Letter letter, Player forPlayer) override;
    void tell(const std::string& sentence) override;
    void updateCommands() override;

    // What the window does when the game asks it to show its menu items afresh, and to return to
    // how it was before the first game.
    void onUpdateCommands(std::function<void()> handler) { updateCommands_ = std::move(handler); }
    void onReturnBeforeGame(std::function<void()> handler) { returnBeforeGame_ = std::move(handler); }

private:
    QLabel& scoreLabel(Player player) const;
    void nameScoreLabels();
    void announceMatches();

    Controls controls_;
    WindowSystem& windows_;
    SoundPool& sounds_;
    settings::SettingsStore& store_;
    PiecePictures& pieces_;
    int unannouncedLines_ = 0; // lines drawn for the placement being shown, not yet announced
    std::string linesPlayerName_;  // who made them
    int linesScore_ = 0;           // and the matches they have with them
    bool ending_ = false;
    std::function<void()> updateCommands_;
    std::function<void()> returnBeforeGame_;
};

} // namespace avix
