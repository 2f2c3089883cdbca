// Match detection and scoring at the edges of the board, for real placements and for trials.
#include <gtest/gtest.h>

#include "game/BoardGeometry.h"
#include "game/MatchFinder.h"
#include "GameHarness.h"

using namespace avix;
using namespace avix::test;

namespace {

struct Square {
    int row, col;
};

struct LineEnds {
    Square far, other;
};

struct MatchCase {
    const char* name;
    const char* board; // after the placement; in check mode the square is still empty
    Square placed;
    Letter letter;
    bool checkOnly;
    std::vector<LineEnds> lines; // in the order they are booked
};

MatchLine lineBetween(Square a, Square b)
{
    return {geometry::squareCentreX(a.col), geometry::squareCentreY(a.row),
            geometry::squareCentreX(b.col), geometry::squareCentreY(b.row)};
}

const std::vector<MatchCase> kCases = {
    {"CornerSScoresOnlyRightDownAndDiagonal", "SOS|OO.|S.S", {0, 0}, Letter::S, false,
     {{{0, 2}, {0, 0}}, {{2, 0}, {0, 0}}, {{2, 2}, {0, 0}}}},
    {"EdgeOInTopRowScoresOnlyAcross", "SOS|SSS|OSO", {0, 1}, Letter::O, false, {{{0, 0}, {0, 2}}}},
    {"OneRowSOSOSMiddleSScoresTwice", "SOSOS", {0, 2}, Letter::S, false, {{{0, 4}, {0, 2}}, {{0, 0}, {0, 2}}}},
    {"TwoRowsNoVerticalOrDiagonal", "SSS|SOS", {1, 1}, Letter::O, false, {{{1, 0}, {1, 2}}}},
    {"TwoRowsSHasNothingBelow", "OOO|SOO", {1, 0}, Letter::S, false, {}},
    {"FourLinesThroughOneO", "SSS|SOS|SSS", {1, 1}, Letter::O, false,
     {{{2, 2}, {0, 0}}, {{2, 1}, {0, 1}}, {{2, 0}, {0, 2}}, {{1, 0}, {1, 2}}}},
    {"EightLinesThroughOneS", "S.S.S|.OOO.|SOSOS|.OOO.|S.S.S", {2, 2}, Letter::S, false,
     {{{0, 0}, {2, 2}}, {{0, 2}, {2, 2}}, {{0, 4}, {2, 2}}, {{2, 4}, {2, 2}},
      {{4, 0}, {2, 2}}, {{4, 2}, {2, 2}}, {{4, 4}, {2, 2}}, {{2, 0}, {2, 2}}}},
    {"NothingCompleted", "SS.|O..|...", {0, 0}, Letter::S, false, {}},
    {"OBesideOnlyOneS", "SO.|...", {0, 1}, Letter::O, false, {}},
    {"CheckModeFindsWithoutBooking", "S.S|...", {0, 1}, Letter::O, true, {{{0, 0}, {0, 2}}}},
    {"CheckModeFindsNothing", "S..|...", {0, 1}, Letter::O, true, {}},
};

class MatchDetection : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchDetection, BooksDrawsAndSoundsEachLine)
{
    const MatchCase& c = GetParam();
    GameHarness h;
    h.load(c.board);
    h.state().toMove = Player::Two;
    h.state().currentLetter = c.letter;
    const int index = h.state().board.index(c.placed.row, c.placed.col);
    const std::string before = rowsOf(h.state().board);

    const bool found = h.game.matchMade(index, c.checkOnly);

    const int expected = static_cast<int>(c.lines.size());
    EXPECT_EQ(found, expected > 0);
    // A board filled by the placement also ends the game, with its own sounds that wait.
    EXPECT_EQ(h.view.soundRequests - h.view.waitedSounds, expected > 0 ? 1 : 0) << "one sound per placement that matched";
    EXPECT_EQ(h.view.programEnds, h.state().board.full() ? 1 : 0);
    EXPECT_EQ(rowsOf(h.state().board), before);
    EXPECT_EQ(h.state().player1Score, 0);
    for (const auto& box : h.view.boxes)
        EXPECT_NE(box.title, "") << "no error: " << box.text;
    if (c.checkOnly) {
        EXPECT_EQ(h.state().player2Score, 0);
        EXPECT_TRUE(h.view.lines.empty());
        EXPECT_TRUE(h.view.captions.empty());
        return;
    }
    EXPECT_EQ(h.state().player2Score, expected);
    ASSERT_EQ(h.view.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(h.view.lines[i].line, lineBetween(c.lines[i].far, c.lines[i].other)) << "line " << i;
        EXPECT_EQ(h.view.lines[i].player, Player::Two);
    }
    if (expected > 0) {
        EXPECT_EQ(h.view.captions[Player::Two], "CD:\r\n " + std::to_string(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchDetection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchDetectionScore, CaptionCarriesTheRunningScore)
{
    GameHarness h;
    h.load("SOS.S");
    h.state().player1Score = 9;
    h.state().currentLetter = Letter::O;
    h.state().board.set(3, Letter::O);
    EXPECT_TRUE(h.game.matchMade(3, false));
    EXPECT_EQ(h.view.captions[Player::One], "AB:\r\n 10");
}

TEST(MatchDetectionScore, AnySquareOffTheBoardIsNoMatch)
{
    GameHarness h;
    h.load("SOS.");
    h.state().currentLetter = Letter::S;
    for (int index : {-1, 4, 1000})
        EXPECT_FALSE(h.game.matchMade(index, false)) << index;
    EXPECT_FALSE(MatchFinder::any(h.state().board, 7, Letter::S));
    EXPECT_EQ(h.view.soundRequests, 0);
}

TEST(MatchDetectionScore, FailureInDrawingReachesThePlayerAndPlayGoesOn)
{
    struct ThrowingView : FakeGameView {
        void drawMatchLine(const MatchLine&, Player) override { throw std::runtime_error("pen lost"); }
    };
    TempFolder folder;
    settings::SettingsStore store(folder.path(), [](const std::string&) {});
    ThrowingView view;
    ScriptedRandom random;
    FakeClock clock;
    Game game(view, random, clock, store);
    game.setUpBoard(1, 4);
    game.state().board = boardFrom("SOS.");
    game.state().currentLetter = Letter::S;

    EXPECT_TRUE(game.matchMade(2, false)) << "the match was booked before the drawing failed";
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text,
              " 1002: pen lost\r\n\r\nError\r\n\r\nPlease report this problem. Continuing program execution...");
    EXPECT_EQ(view.boxes[0].title, "");
    EXPECT_EQ(view.boxes[0].style, MessageStyle::Plain);
}

} // namespace
