// Two games, each at its own window, over one connection: the host's and the joiner's game play
// the same placements to the same end, and a connection that goes ends both as a close does.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTexts.h"
#include "support/BoardRows.h"
#include "support/DrivenGame.h"
#include "support/FakeClock.h"
#include "support/FakeGameView.h"
#include "support/FakeNetworkLink.h"
#include "support/FakeScheduler.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "settings/SettingsStore.h"
#include "ui/NetworkOpponent.h"

namespace avix::test {
namespace {

constexpr const char* kCode = "4711";

// One computer's window: its game, its high score list, and the opponent over the connection.
struct Side {
    TempFolder folder;
    settings::SettingsStore store{folder.path(), [](const std::string&) {}};
    FakeGameView view;
    ScriptedRandom random;
    FakeClock clock;
    FakeScheduler steps;
    DrivenGame game{view, random, clock, steps};
    std::unique_ptr<NetworkOpponent> opponent;
    std::vector<std::string> told; // the messages of the connection's end

    Side(const std::string& name, network::Role role, std::unique_ptr<network::NetworkLink> link,
         Scheduler& network)
    {
        view.store = &store;
        NetworkOpponent::Hooks hooks;
        hooks.joined = [this](const std::string&) { opponent->chooseBoard(3, 3); };
        hooks.started = [this, name, role](const std::string& peer, int rows, int cols) {
            game.setPlayerNames(role == network::Role::Host ? name : peer, role == network::Role::Host ? peer : name);
            game.setUpBoard(rows, cols);
        };
        hooks.ended = [this](const network::SessionEnd& end) { told.push_back(end.message); };
        opponent = std::make_unique<NetworkOpponent>(game, network::SessionSetup{role, name, kCode, {}},
                                                     std::move(link), network, hooks);
    }
};

struct TwoWindows {
    ManualScheduler network;
    std::unique_ptr<Side> host, joiner;
    TwoWindows()
    {
        auto links = FakeNetworkLink::pair(network);
        host = std::make_unique<Side>("Ann", network::Role::Host, std::move(links.first), network);
        joiner = std::make_unique<Side>("Jo", network::Role::Joiner, std::move(links.second), network);
        host->opponent->start();
        joiner->opponent->start();
        network.runFor(10);
    }
    // The person at the window on turn places `letter` on `square`, then the lines cross.
    void place(int square, Letter letter)
    {
        Side& side = host->game.stage() == Game::Stage::PersonToMove ? *host : *joiner;
        side.game.pressSquare(square, letter);
        network.runFor(10);
    }
};

TEST(NetworkOpponent, BothWindowsPlayTheSamePlacementsToTheSameEndAndEachFilesIt)
{
    TwoWindows w;
    ASSERT_EQ(w.host->game.stage(), Game::Stage::PersonToMove);
    ASSERT_EQ(w.joiner->game.stage(), Game::Stage::RemoteTurn);
    EXPECT_EQ(w.joiner->view.waitingFor, "Ann");
    // Ann S on the corners, Jo S beside them; Ann's O in the middle scores four at once.
    for (int square : {0, 1, 2, 3, 6, 5, 8, 7})
        w.place(square, Letter::S);
    w.place(4, Letter::O);
    for (Side* side : {w.host.get(), w.joiner.get()}) {
        EXPECT_TRUE(side->game.finished());
        EXPECT_EQ(rowsOf(side->game.position().board()), "SSS|SOS|SSS");
        EXPECT_EQ(side->view.resultsFiled, 1);
        EXPECT_TRUE(side->told.empty()) << "a full board ends without a message";
    }
    const GameResult result = w.joiner->game.result();
    EXPECT_EQ(result.player1, "Ann");
    EXPECT_EQ(result.player2, "Jo");
    EXPECT_FALSE(result.againstComputer);
    EXPECT_EQ(w.host->game.result().score1, result.score1);
    EXPECT_EQ(w.host->game.result().score2, result.score2);
}

TEST(NetworkOpponent, AClosingWindowEndsTheGameOnBothAsItStands)
{
    TwoWindows w;
    w.place(0, Letter::S);
    w.joiner->game.endGame(); // Jo closes his window
    w.network.runFor(10);
    EXPECT_TRUE(w.host->game.finished());
    EXPECT_EQ(w.host->view.resultsFiled, 1);
    EXPECT_EQ(w.host->told, std::vector<std::string>{""}) << "a plain close says nothing more";
    EXPECT_EQ(w.host->game.position().board().at(0), Letter::S);
}

TEST(NetworkOpponent, AConnectionLostEndsTheGameWithItsMessage)
{
    TwoWindows w;
    w.place(0, Letter::S);
    w.host->opponent.reset(); // the host's program is gone without a word
    w.network.runFor(10);
    EXPECT_TRUE(w.joiner->game.finished());
    EXPECT_EQ(w.joiner->told, std::vector<std::string>{"The connection to Ann was lost."});
    EXPECT_EQ(w.joiner->view.resultsFiled, 1);
}

} // namespace
} // namespace avix::test
