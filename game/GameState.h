// The state of the one game a run plays: owned by its Game, which alone changes it.
#pragma once

#include <string>

#include "game/GameRecord.h"
#include "rules/GameTypes.h"
#include "players/Level.h"
#include "rules/Position.h"

namespace avix {

struct GameState {
    Position position;                    // the board, both scores and whose turn it is
    GameRecord record;                    // the placements so far, through which the position changes
    Letter currentLetter = Letter::None;  // the letter chosen with the letter buttons
    std::string player1Name, player2Name; // UTF-8, at most eight characters, trimmed once set up
    Level level = Level::High;            // the computer's level: High always takes a match it sees
    bool watchComputer = false;           // announce computer moves in a box that waits for OK
    float waitWindowTime = 0;             // seconds, clamped to what the message timer can hold
    bool mouseButtons = false;            // left button places S, any other O
    bool twoPlayers = true;               // false: Player 2 is the computer
    bool practice = false;                // a placement was taken back or a hint shown: not filed
    bool playAgain = false;               // after the end the window returns for another game
};

// What the players dialog leaves chosen. The level and the watch mode count from the click on
// their buttons, however the dialog is closed; the rest only when it is closed with OK.
struct PlayersChoice {
    Level level = Level::High;
    bool watchComputer = false;
    bool confirmed = false; // closed with OK
    bool twoPlayers = true;
    std::string player1Name, player2Name;
    float waitWindowTime = 0;
};

} // namespace avix
