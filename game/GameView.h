// What the engine needs from the window that shows a game: the one contract between game/ and ui/.
#pragma once

#include <functional>
#include <string>

#include "game/MessageStyle.h"
#include "rules/GameTypes.h"
#include "game/HighScoreList.h"

namespace avix {

// How long the hint stays on the board.
inline constexpr int kHintMilliseconds = 2000;

// A letter put down, with all the window shows and tells of it.
struct Placement {
    int index = 0;
    int row = 0, col = 0; // counted from 0
    Letter letter = Letter::S;
    Player mover = Player::One;
    std::string moverName;
};

class GameView {
public:
    virtual ~GameView() = default;

    // --- Toolbar -------------------------------------------------------------
    // The caption of a player's score label; may hold "\r\n".
    virtual void setScoreCaption(Player player, const std::string& caption) = 0;
    // Marks whose turn it is: that player's label gets the single-line border, the other none,
    // and the toolbar and both letter buttons take the background of that player's label.
    virtual void showTurn(Player toMove) = 0;
    // In a game over the network, while the other player is on turn: "Waiting for NAME ..." on
    // the toolbar; an empty name takes it away. A view with no toolbar ignores it.
    virtual void showWaitingFor(const std::string& name) { (void)name; }
    // The board's mouse pointer: Letter::None is the default pointer, S or O the chosen piece.
    virtual void setBoardPointer(Letter letter) = 0;

    // --- Board ---------------------------------------------------------------
    // A new letter on the board, by the person or the computer (the computer's shows with its
    // announcement, before it is played): its picture, the last-move mark on it in the mover's
    // colour, and a sentence for screen readers.
    virtual void showPlacement(const Placement& placement) = 0;
    // One phase of a computer letter's blink: the square shows `letter`, or nothing for
    // Letter::None; no new placement.
    virtual void showBlink(int index, Letter letter) = 0;
    // Draws a match line over its three squares in the colour of that player's label background.
    // `playerName` and `score` (the player's matches with this line) are what screen readers are
    // told of the placement's lines once the game goes on.
    virtual void drawMatchLine(const MatchLine& line, Player player, const std::string& playerName, int score) = 0;

    // --- Messages and pacing -------------------------------------------------
    // A modal box with one OK button; an empty title means the program's own title.
    virtual void messageBox(const std::string& text, const std::string& title, MessageStyle style) = 0;
    // The timed message window beside the main window (a time of 0 or less: no automatic close).
    virtual void showMoveMessage(const std::string& text, float seconds) = 0;
    // The computer's turn is over: its move window, if still up, closes now.
    virtual void closeMoveMessage() = 0;
    // Plays one sound from the pool; one with wait is followed by whenSoundEnds().
    virtual void requestSound(bool wait) = 0;
    // Calls `ended` once the sound asked for last has finished: at its end, or after its length
    // when no sound can be heard, and never later than the longest wait; at once (possibly
    // before returning) when nothing plays. Never blocks.
    virtual void whenSoundEnds(std::function<void()> ended) = 0;

    // --- End of the game -----------------------------------------------------
    // Files the finished game into the high score list; returns the ranking line of the result
    // box ("AB is ranked #4", or the line that says the list was not reached).
    virtual std::string fileResult(const GameResult& result) = 0;
    // The high score window, modal, showing the list as it is in the settings file.
    virtual void showHighScores() = 0;
    // Ends the program without any further close handling. May return (in tests, or to unwind);
    // the engine then does nothing more.
    virtual void endProgram() = 0;
    // The window returns to how it was before the first game, for another one (the option to
    // play again is on). Nothing of the game is shown any more.
    virtual void returnBeforeGame() = 0;

    // --- Undo, redo and the hint ---------------------------------------------
    // A square shown again as it is after an undo or a redo: not a new placement, so nothing is
    // announced and the last-move mark stays where showLastMove puts it.
    virtual void restoreSquare(int index, Letter letter) = 0;
    // The match lines drawn so far, cut back to the first `count` (an undo took the rest back).
    virtual void keepMatchLines(int count) = 0;
    // The last-move mark on square `index` in the colour of `mover`; -1 takes it away.
    virtual void showLastMove(int index, Player mover) = 0;
    // The hint: `letter` on square `index`, shown for a while as a frame and the letter in
    // outline; nothing is placed.
    virtual void showHint(int index, Letter letter, Player forPlayer) = 0;
    // One sentence for screen readers, heard and not seen.
    virtual void tell(const std::string& sentence) = 0;
    // Undo, Redo or the hint may have become available or unavailable: the window asks the game.
    virtual void updateCommands() = 0;
};

} // namespace avix
