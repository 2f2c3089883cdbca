// The computer's choice: the match it finds, S before O, the square tried last, the three levels.
#include <random>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "ReferenceComputerPlayer.h"

using namespace avix;
using namespace avix::test;

namespace {

struct Choice {
    int index;
    Letter letter;
};

// Asks the computer once and checks that nothing but the choice changed.
Choice choose(GameHarness& h)
{
    const std::string before = rowsOf(h.state().board);
    const int s1 = h.state().player1Score, s2 = h.state().player2Score;
    const int index = h.game.chooseComputerSquare();
    EXPECT_EQ(rowsOf(h.state().board), before);
    EXPECT_EQ(h.state().player1Score, s1);
    EXPECT_EQ(h.state().player2Score, s2);
    EXPECT_TRUE(h.view.lines.empty());
    EXPECT_TRUE(h.view.captions.empty());
    EXPECT_FALSE(h.state().finished);
    return {index, h.state().currentLetter};
}

std::string oneScoringSquareAtTheEnd(int rows, int cols)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            text += '|';
        text += std::string(static_cast<std::size_t>(cols), '.');
    }
    text.replace(text.size() - 3, 3, "S.S");
    return text;
}

TEST(ComputerPlayer, FindsTheOnlyScoringSquareWhereverItLies)
{
    struct Case {
        std::string board;
        int index;
        Letter letter;
    };
    const Case cases[] = {
        {"S.S......", 1, Letter::O},
        {"...S.S...", 4, Letter::O},
        {"......S.S", 7, Letter::O},                // the last empty square in reading order
        {".OS|...|...", 0, Letter::S},              // the first
        {"...|...|S.S", 7, Letter::O},
        {oneScoringSquareAtTheEnd(30, 40), 30 * 40 - 2, Letter::O},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            GameHarness h;
            h.random = ScriptedRandom({}, seed);
            h.load(c.board);
            const Choice got = choose(h);
            ASSERT_EQ(got.index, c.index) << c.board.substr(0, 20) << " seed " << seed;
            ASSERT_EQ(got.letter, c.letter) << c.board.substr(0, 20) << " seed " << seed;
            EXPECT_EQ(h.view.soundRequests, 1) << "the trial that found the match asks for its sound";
            EXPECT_EQ(h.view.events.front(), "yield") << "the search yields once first";
        }
}

TEST(ComputerPlayer, PrefersSWhenBothLettersScore)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        GameHarness h;
        h.random = ScriptedRandom({}, seed);
        h.load("S.S|.O.|OSO"); // square 1: O between the two S, or S above O above S
        const Choice got = choose(h);
        ASSERT_EQ(got.index, 1) << seed;
        ASSERT_EQ(got.letter, Letter::S) << seed;
    }
}

TEST(ComputerPlayer, PlacesARandomLetterOnTheSquareTriedLastWhenNothingScores)
{
    struct Case {
        float pick, letter;
        int lastTried;
        Letter placed;
    };
    // Six empty squares: each trial draws the pick, then a give-up draw before S and before O.
    for (const Case& c : {Case{0.0f, 0.7f, 5, Letter::S}, {0.99f, 0.2f, 0, Letter::O}, {0.4f, 0.5f, 5, Letter::S}}) {
        GameHarness h;
        for (int square = 0; square < 6; ++square)
            h.random.push({c.pick, 0.9f, 0.9f});
        h.random.push({c.letter});
        h.load("......");
        const Choice got = choose(h);
        EXPECT_EQ(got.index, c.lastTried) << c.pick;
        EXPECT_EQ(got.letter, c.placed) << c.pick;
        EXPECT_EQ(h.random.draws(), 6 * 3 + 1) << "every square tried with both letters, then the letter";
        EXPECT_EQ(h.view.soundRequests, 0);
    }
}

TEST(ComputerPlayer, TakesTheOneEmptySquareLeft)
{
    for (const auto& [letterDraw, letter] : {std::pair{0.6f, Letter::S}, {0.4f, Letter::O}}) {
        GameHarness h;
        h.random.push({0.3f, 0.0f, 0.0f, letterDraw});
        h.load("OOO|O.O|OOO");
        const Choice got = choose(h);
        EXPECT_EQ(got.index, 4);
        EXPECT_EQ(got.letter, letter);
    }
}

TEST(ComputerPlayer, GivesUpBeforeTheFirstTrialAtHigherLevels)
{
    // Level 3 gives up on a draw of 1/3 or more: the square picked first gets a random letter,
    // though O there would score.
    GameHarness h;
    h.random.push({0.0f, 0.34f, 0.9f});
    h.load("S.S..");
    h.state().difficulty = 3;
    const Choice got = choose(h);
    EXPECT_EQ(got.index, 1);
    EXPECT_EQ(got.letter, Letter::S);
    EXPECT_EQ(h.view.soundRequests, 0);
}

class ComputerLevels : public ::testing::TestWithParam<bool> {};

TEST_P(ComputerLevels, HigherLevelsTakeAnAvailableMatchLessOften)
{
    // A search that finds the match asks for its sound; a random O that lands on the square after
    // giving up does not, and is no found match.
    constexpr int kCalls = 3000;
    int found[4] = {};
    for (int level = 1; level <= 3; ++level) {
        GameHarness h(GetParam());
        h.random = ScriptedRandom({}, 99);
        h.load("S.S|...");
        h.state().difficulty = level;
        for (int call = 0; call < kCalls; ++call) {
            const int before = h.view.soundRequests;
            const int index = h.game.chooseComputerSquare();
            const bool took = h.view.soundRequests > before;
            if (took) {
                EXPECT_TRUE(index == 1 && h.state().currentLetter == Letter::O);
            }
            found[level] += took;
        }
    }
    EXPECT_EQ(found[1], kCalls);
    EXPECT_LT(found[2], found[1] * 3 / 4);
    EXPECT_LT(found[3], found[2] * 3 / 4);
    EXPECT_GT(found[3], 0);
}

INSTANTIATE_TEST_SUITE_P(SoundDraws, ComputerLevels, ::testing::Bool());

// The fast search against the plain one: the same squares, letters, draws and view calls.
class ComputerSearchEquivalence : public ::testing::TestWithParam<bool> {};

TEST_P(ComputerSearchEquivalence, MakesTheSameChoicesAsThePlainList)
{
    std::mt19937 positions(2024);
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 3}, {2, 2}, {3, 5}, {7, 11}, {12, 9}, {27, 48}, {78, 144}};
    for (const auto& [rows, cols] : sizes)
        for (int trial = 0; trial < (rows * cols > 2000 ? 6 : 60); ++trial) {
            Board board(rows, cols);
            const double fill = std::uniform_real_distribution<double>(0.0, 1.0)(positions);
            std::uniform_real_distribution<double> coin(0.0, 1.0);
            for (int i = 0; i < board.squares(); ++i)
                if (coin(positions) < fill)
                    board.set(i, coin(positions) < 0.5 ? Letter::S : Letter::O);
            if (board.full())
                board.set(static_cast<int>(positions() % static_cast<unsigned>(board.squares())), Letter::None);
            const int difficulty = 1 + static_cast<int>(positions() % 3);
            const std::uint32_t seed = positions();

            GameHarness fast(GetParam()), plain(GetParam());
            for (GameHarness* h : {&fast, &plain}) {
                h->random = ScriptedRandom({}, seed);
                h->load(rowsOf(board));
                h->state().difficulty = difficulty;
            }
            const int a = fast.game.chooseComputerSquare();
            const int b = referenceChooseComputerSquare(plain.game, plain.view, plain.random);
            ASSERT_EQ(a, b) << rows << "x" << cols << " seed " << seed;
            ASSERT_EQ(fast.state().currentLetter, plain.state().currentLetter);
            ASSERT_EQ(fast.random.draws(), plain.random.draws());
            ASSERT_EQ(fast.view.events, plain.view.events);
        }
}

INSTANTIATE_TEST_SUITE_P(SoundDraws, ComputerSearchEquivalence, ::testing::Bool());

} // namespace
