// A game over the network at one of its two windows: the other computer's player is one more
// side that answers the game's request for a move, later, with a placement that arrives.
#include <vector>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/RemoteSide.h"

namespace avix::test {
namespace {

struct RecordingRemote final : RemoteSide {
    explicit RecordingRemote(Player side) : side(side) {}
    Player player() const override { return side; }
    void placedHere(Move move) override { sent.push_back(move); }
    void gameEnded() override { ++ends; }

    Player side;
    std::vector<Move> sent;
    int ends = 0;
};

struct NetworkGame : GameHarness {
    RecordingRemote remote;
    explicit NetworkGame(Player remoteSide, std::string_view rows = "...|...|...") : remote(remoteSide)
    {
        game.playAgainst(&remote);
        load(rows);
        game.chooseLetter(Letter::S);
    }
};

TEST(RemoteSide, TheHostsPlacementGoesOutAndTheTurnWaitsForTheOtherPlayer)
{
    NetworkGame h(Player::Two); // this window hosts: Player 1, first to move
    EXPECT_EQ(h.game.stage(), Game::Stage::PersonToMove);
    h.press(0);
    ASSERT_EQ(h.remote.sent.size(), 1u);
    EXPECT_EQ(h.remote.sent[0].square, 0);
    EXPECT_EQ(h.game.stage(), Game::Stage::RemoteTurn);
    EXPECT_EQ(h.view.waitingFor, "CD");

    h.game.chooseLetter(Letter::O);
    h.press(1); // a click while the other player is on turn does nothing
    EXPECT_EQ(h.board().at(1), Letter::None);
    EXPECT_EQ(h.remote.sent.size(), 1u);

    EXPECT_TRUE(h.game.remotePlacement({4, Letter::O}));
    EXPECT_EQ(h.board().at(4), Letter::O);
    EXPECT_EQ(h.game.stage(), Game::Stage::PersonToMove);
    EXPECT_EQ(h.view.waitingFor, "");
    EXPECT_EQ(h.remote.sent.size(), 1u) << "the other player's placement is not sent back";
}

TEST(RemoteSide, TheJoinerWaitsForTheHostsFirstPlacement)
{
    NetworkGame h(Player::One);
    h.game.setUpBoard(3, 3); // seen this time, not cleared with the set-up's records
    EXPECT_EQ(h.game.stage(), Game::Stage::RemoteTurn);
    EXPECT_EQ(h.view.waitingFor, "AB");
    h.press(0);
    EXPECT_TRUE(h.remote.sent.empty());
    EXPECT_EQ(h.board().at(0), Letter::None);
}

TEST(RemoteSide, AMatchByTheOtherPlayerKeepsItOnTurnAndScoresForIt)
{
    NetworkGame h(Player::Two, "S..|...|...");
    h.press(2); // AB's S: S.S, no line
    ASSERT_EQ(h.game.stage(), Game::Stage::RemoteTurn);
    EXPECT_TRUE(h.game.remotePlacement({1, Letter::O})); // SOS across for CD
    EXPECT_EQ(h.game.position().score(Player::Two), 1);
    EXPECT_EQ(h.game.stage(), Game::Stage::RemoteTurn);
    ASSERT_EQ(h.view.lines.size(), 1u);
}

TEST(RemoteSide, APlacementOutOfTurnOrOnATakenSquareIsRefusedAndChangesNothing)
{
    NetworkGame h(Player::Two);
    EXPECT_FALSE(h.game.remotePlacement({4, Letter::S})) << "the host is on turn";
    EXPECT_EQ(h.board().at(4), Letter::None);
    h.press(0);
    EXPECT_FALSE(h.game.remotePlacement({0, Letter::O})) << "square taken";
    EXPECT_EQ(h.board().at(0), Letter::S);
    EXPECT_EQ(h.game.stage(), Game::Stage::RemoteTurn);
}

TEST(RemoteSide, NoUndoRedoOrHintIsOffered)
{
    NetworkGame h(Player::Two);
    EXPECT_FALSE(h.game.canHint());
    h.press(0);
    ASSERT_TRUE(h.game.remotePlacement({4, Letter::O}));
    EXPECT_FALSE(h.game.canUndo());
    h.game.undo();
    EXPECT_EQ(h.board().at(4), Letter::O);
    EXPECT_FALSE(h.game.canHint());
    EXPECT_FALSE(h.game.state().practice);
}

TEST(RemoteSide, AFullBoardOrACloseEndsTheGameOnceAndTellsTheOtherSide)
{
    NetworkGame full(Player::Two, "SOS|OSO|SO.");
    full.game.chooseLetter(Letter::O);
    full.press(8);
    EXPECT_TRUE(full.game.finished());
    EXPECT_EQ(full.remote.ends, 1);
    EXPECT_EQ(full.remote.sent.size(), 1u) << "the last placement goes out before the end";

    NetworkGame closed(Player::One);
    closed.game.endGame();
    closed.game.endGame();
    EXPECT_EQ(closed.remote.ends, 1);
    EXPECT_EQ(closed.view.resultsFiled, 1);
    EXPECT_EQ(closed.view.waitingFor, "");
}

} // namespace
} // namespace avix::test
