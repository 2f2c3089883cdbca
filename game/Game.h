// The engine: placing letters, scoring S-O-S lines, passing the turn, the computer's turns, the end.
#pragma once

#include <string>

#include "game/ComputerPlayer.h"
#include "game/GameState.h"
#include "game/HighScoreList.h"

namespace avix {

class GameView;
class Random;
class Clock;
namespace settings { class SettingsStore; }

class Game {
public:
    Game(GameView& view, Random& random, Clock& clock, settings::SettingsStore& store);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

    // The engine's share of setting up a game: an empty board of rows x cols, no letter chosen,
    // the names trimmed and shown in the score labels, Player 1 to move. Refuses (false, nothing
    // changed) a board with rows or cols below 1.
    bool setUpBoard(int rows, int cols);

    // A letter button was clicked (the S button or the O button).
    void chooseLetter(Letter letter);

    // A mouse button was pressed on square `index`: the whole click cycle, computer turns included.
    // Presses while a computer turn is in progress, off the board, or outside a game are ignored.
    void pressSquare(int index, bool leftButton);

    // The end of the game: sounds, the high score list, the result, the closing boxes, the end.
    // Runs at most once; everything after it in the click cycle is skipped.
    void endGame();

    bool computerMoving() const { return computerMoving_; }

    // Match detection for a placement of state().currentLetter on `index`: books, shows and
    // draws every match unless checkOnly; requests a sound when it found one; runs the full-board test.
    bool matchMade(int index, bool checkOnly);

    // The computer's choice of square; leaves its letter in state().currentLetter.
    // -1 when there is none (no empty square, or the game finished while it yielded).
    int chooseComputerSquare();

    // The player-mode menu item: two players <-> Player 2 is the computer. The watch-mode item
    // is offered exactly while the computer plays (state().twoPlayers false).
    void switchPlayerMode();
    // The watch-mode menu item: announce computer moves in a box that waits for OK, or not.
    void switchWatchComputer();

    // What the high score list and the result box are made from.
    GameResult result() const;

private:
    bool computersTurn() const { return !state_.twoPlayers && state_.toMove == Player::Two; }
    void runClickCycle(int index, bool leftButton);
    void discardClockDraws();
    void announceComputerMove(int index, int computerMoveCount);
    void blink(int index, Letter letter);
    void whosTurn(int index, Letter placed);
    void bookMatches(int index, bool& found);
    void checkGameOver();

    GameView& view_;
    Random& random_;
    Clock& clock_;
    settings::SettingsStore& store_;
    GameState state_;
    ComputerPlayer computer_;
    bool computerMoving_ = false;
    bool inClickCycle_ = false;
};

} // namespace avix
