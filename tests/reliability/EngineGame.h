// A whole engine game on a program folder of the test's choice, played to its end with stand-ins.
#pragma once

#include <string>

#include "game/Game.h"
#include "game/HighScoreList.h"
#include "settings/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/FakeGameView.h"
#include "support/DrivenGame.h"
#include "support/FakeScheduler.h"
#include "support/ScriptedRandom.h"

namespace avix::reliability {

class EngineGame {
public:
    explicit EngineGame(const std::string& folder)
        : store(folder, [this](const std::string& message) { ++reports, lastReport = message; })
        , game(view, random, clock, scheduler)
    {
        view.store = &store;
    }

    // Eve beats Fay 4 to 0 on a 3 x 3 board: S all round in turns, then Eve's O in the middle
    // completes four lines at once and fills the board.
    void playToEnd()
    {
        game.setPlayerNames("Eve", "Fay");
        game.setTwoPlayers(true);
        game.setUpBoard(3, 3);
        for (int square : {0, 1, 2, 3, 5, 6, 7, 8, 4}) {
            game.chooseLetter(square == 4 ? Letter::O : Letter::S);
            game.pressSquare(square, game.state().currentLetter);
        }
    }

    std::string entry() const { return entryText(game.result()); }

    // The box with this title, or null.
    const test::FakeGameView::Box* box(const std::string& title) const
    {
        for (const auto& b : view.boxes)
            if (b.title == title)
                return &b;
        return nullptr;
    }
    // Whether any box reported an unexpected error.
    bool unexpectedError() const
    {
        for (const auto& b : view.boxes)
            if (b.text.find("Please report this problem") != std::string::npos)
                return true;
        return false;
    }

    test::FakeGameView view;
    test::FakeClock clock;
    test::ScriptedRandom random;
    int reports = 0;
    std::string lastReport;
    settings::SettingsStore store;
    test::FakeScheduler scheduler;
    test::DrivenGame game;
};

} // namespace avix::reliability
