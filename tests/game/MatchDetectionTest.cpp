// Match detection and scoring at the edges of the board, for real placements and for trials.
#include <gtest/gtest.h>

#include "rules/BoardGeometry.h"
#include "rules/MatchFinder.h"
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
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name << ": " << c.board; }

MatchLine lineBetween(Square a, Square b)
{
    return {geometry::squareCentreX(a.col), geometry::squareCentreY(a.row), geometry::squareCentreX(b.col),
            geometry::squareCentreY(b.row)};
}

const std::vector<MatchCase> kCases = {
    {"CornerSScoresOnlyRightDownAndDiagonal",
     "SOS|OO.|S.S",
     {0, 0},
     Letter::S,
     false,
     {{{0, 2}, {0, 0}}, {{2, 0}, {0, 0}}, {{2, 2}, {0, 0}}}},
    {"EdgeOInTopRowScoresOnlyAcross", "SOS|SSS|OSO", {0, 1}, Letter::O, false, {{{0, 0}, {0, 2}}}},
    {"OneRowSOSOSMiddleSScoresTwice", "SOSOS", {0, 2}, Letter::S, false, {{{0, 4}, {0, 2}}, {{0, 0}, {0, 2}}}},
    {"TwoRowsNoVerticalOrDiagonal", "SSS|SOS", {1, 1}, Letter::O, false, {{{1, 0}, {1, 2}}}},
    {"TwoRowsSHasNothingBelow", "OOO|SOO", {1, 0}, Letter::S, false, {}},
    {"FourLinesThroughOneO",
     "SSS|SOS|SSS",
     {1, 1},
     Letter::O,
     false,
     {{{2, 2}, {0, 0}}, {{2, 1}, {0, 1}}, {{2, 0}, {0, 2}}, {{1, 0}, {1, 2}}}},
    {"EightLinesThroughOneS",
     "S.S.S|.OOO.|SOSOS|.OOO.|S.S.S",
     {2, 2},
     Letter::S,
     false,
     {{{0, 0}, {2, 2}},
      {{0, 2}, {2, 2}},
      {{0, 4}, {2, 2}},
      {{2, 4}, {2, 2}},
      {{4, 0}, {2, 2}},
      {{4, 2}, {2, 2}},
      {{4, 4}, {2, 2}},
      {{2, 0}, {2, 2}}}},
    {"NothingCompleted", "SS.|O..|...", {0, 0}, Letter::S, false, {}},
    {"OBesideOnlyOneS", "SO.|...", {0, 1}, Letter::O, false, {}},
    {"CheckModeFindsWithoutBooking", "S.S|...", {0, 1}, Letter::O, true, {{{0, 0}, {0, 2}}}},
    {"CheckModeFindsNothing", "S..|...", {0, 1}, Letter::O, true, {}},
};

class MatchDetection : public ::testing::TestWithParam<MatchCase> {};

// The placement is made by Player 2 on the board with its square still empty; a trial only asks
// the position, which shows nothing and changes nothing.
TEST_P(MatchDetection, BooksDrawsAndSoundsEachLine)
{
    const MatchCase& c = GetParam();
    GameHarness h;
    Board before = boardFrom(c.board);
    const int index = before.index(c.placed.row, c.placed.col);
    before.set(index, Letter::None);
    h.load(rowsOf(before), 0, 0, Player::Two);
    const int expected = static_cast<int>(c.lines.size());

    if (c.checkOnly) {
        const Move trial{index, c.letter};
        EXPECT_EQ(h.game.position().scores(trial), expected > 0);
        EXPECT_EQ(h.game.position().linesMade(trial), expected);
        EXPECT_EQ(rowsOf(h.board()), rowsOf(before));
        EXPECT_TRUE(h.view.events.empty());
        return;
    }
    h.game.pressSquare(index, c.letter);

    const bool found = h.state().position.toMove() == Player::Two; // a match keeps the turn
    EXPECT_EQ(found, expected > 0);
    // A board filled by the placement also ends the game, with its own sounds that wait.
    EXPECT_EQ(h.view.soundRequests - h.view.waitedSounds, expected > 0 ? 1 : 0)
        << "one sound per placement that matched";
    EXPECT_EQ(h.view.programEnds, h.board().full() ? 1 : 0);
    EXPECT_EQ(rowsOf(h.board()), c.board);
    EXPECT_EQ(h.state().position.score(Player::One), 0);
    for (const auto& box : h.view.boxes)
        EXPECT_NE(box.title, "") << "no error: " << box.text;
    EXPECT_EQ(h.state().position.score(Player::Two), expected);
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
    h.load("SOS.S", 9);
    h.game.pressSquare(3, Letter::O);
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.view.captions[Player::One], "AB:\r\n 10");
}

TEST(MatchDetectionScore, AnySquareOffTheBoardIsNoMatch)
{
    GameHarness h;
    h.load("SOS.");
    for (int index : {-1, 4, 1000}) {
        h.game.pressSquare(index, Letter::S);
        EXPECT_FALSE(h.game.position().scores(Move{index, Letter::S})) << index;
        EXPECT_EQ(h.game.position().linesMade(Move{index, Letter::S}), 0) << index;
    }
    EXPECT_FALSE(MatchFinder::any(h.board(), 7, Letter::S));
    EXPECT_EQ(h.view.soundRequests, 0);
    EXPECT_TRUE(h.view.events.empty());
}

TEST(MatchDetectionScore, FailureInDrawingReachesThePlayerAndPlayGoesOn)
{
    struct ThrowingView : FakeGameView {
        void drawMatchLine(const MatchLine&, Player, const std::string&, int) override
        {
            throw std::runtime_error("pen lost");
        }
    };
    TempFolder folder;
    settings::SettingsStore store(folder.path(), [](const std::string&) {});
    ThrowingView view;
    ScriptedRandom random;
    FakeClock clock;
    FakeScheduler scheduler;
    Game game(view, random, clock, scheduler);
    game.setUpGame(Position(boardFrom("SO..")));

    game.pressSquare(2, Letter::S);
    EXPECT_EQ(game.position().score(Player::One), 1) << "the match was booked before the drawing failed";
    EXPECT_EQ(game.position().toMove(), Player::One) << "so the turn is kept";
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text,
              " 1002: pen lost\r\n\r\nError\r\n\r\nPlease report this problem. Continuing program execution...");
    EXPECT_EQ(view.boxes[0].title, "");
    EXPECT_EQ(view.boxes[0].style, MessageStyle::Plain);
}

} // namespace
