// The shared state of the one game a run plays.
#pragma once

#include <string>

#include "game/Board.h"
#include "game/GameTypes.h"

namespace avix {

struct GameState {
    Board board;                          // what lies on each square
    Letter currentLetter = Letter::None;  // the letter the next placement puts down
    std::string player1Name, player2Name; // UTF-8, at most eight characters, trimmed once set up
    int player1Score = 0, player2Score = 0;
    int difficulty = 1;                   // 1 always takes a match, 2 gives up half the time, 3 two times in three
    bool watchComputer = false;           // announce computer moves in a box that waits for OK
    float waitWindowTime = 0;             // seconds, clamped to what the message timer can hold
    bool mouseButtons = false;            // left button places S, any other O
    bool twoPlayers = true;               // false: Player 2 is the computer
    Player toMove = Player::One;
    bool inProgress = false;              // a board has been set up
    bool finished = false;                // the end of the game has run
};

} // namespace avix
