// A game on stand-ins, with boards written as row strings such as "S.O|.O.|S.S".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/TestBudget.h"
#include "game/Game.h"
#include "settings/SettingsStore.h"
#include "support/BoardRows.h"
#include "support/ComputerChoice.h"
#include "support/DrivenGame.h"
#include "support/FakeClock.h"
#include "support/FakeGameView.h"
#include "support/FakeScheduler.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"

namespace avix::test {

struct GameHarness {
    TempFolder folder;
    std::vector<std::string> reports;
    settings::SettingsStore store{folder.path(), [this](const std::string& m) { reports.push_back(m); }};
    FakeGameView view;
    ScriptedRandom random;
    FakeClock clock;
    FakeScheduler scheduler;
    // The Expert on one thread: the tests run many at once, and their games need no more. It
    // outlives the game, whose worker may still be using it while the game closes.
    ComputerSide computer{test::kTestBudget, 1};
    DrivenGame game{view, random, clock, scheduler};
    Contestant* side_ = &computer; // who plays the computer's side

    explicit GameHarness(bool soundDrawsRandom = false)
    {
        useComputer(computer);
        if (soundDrawsRandom)
            view.soundRandom = &random;
        view.store = &store;
        scheduler.log = &view.events;
        game.setPlayerNames(" AB", "CD  ");
    }

    const GameState& state() const { return game.state(); }
    const Board& board() const { return game.position().board(); }

    // A game set up on this position, with the set-up's own view calls forgotten.
    void load(std::string_view rows, int score1 = 0, int score2 = 0, Player toMove = Player::One)
    {
        game.setUpGame(Position(boardFrom(rows), score1, score2, toMove));
        view.clearRecords();
        scheduler.waits.clear();
    }

    void playComputer(Level level = Level::High)
    {
        game.setTwoPlayers(false);
        game.setLevel(level);
    }

    // The computer's side is played by `side` (which must outlive the game).
    void useComputer(Contestant& side)
    {
        side_ = &side;
        game.setComputerPlayer(side);
    }
    // What the computer's side would choose now, without playing it.
    std::optional<Move> chooseComputerMove() { return test::chooseComputerMove(*side_, game, random, view); }

    // A mouse press on a square as the window hands it on: in mouse-button mode the left button
    // places S and any other O, else the letter chosen with the letter buttons goes down.
    void press(int index, bool leftButton = true)
    {
        const Letter letter = !state().mouseButtons ? state().currentLetter : leftButton ? Letter::S : Letter::O;
        game.pressSquare(index, letter);
    }
};

inline constexpr const char* kEmpty4x6 = "......|......|......|......";

// Play-computer mode at level 3 on an empty 4 x 6 board, mouse buttons on. After the person's S
// on square 0, the computer draws r = 0 and one discard, picks position 15 of the 23 empty
// squares (square 16: row 3, column 5 counted from 1), gives up at once and places an S.
inline void scriptComputerOnSquare16(GameHarness& h)
{
    h.load(kEmpty4x6);
    h.playComputer(Level::Low);
    h.game.setMouseButtons(true);
    h.random.push({0.0f, 0.0f, 15.5f / 23.0f, 0.9f, 0.7f});
}

} // namespace avix::test
