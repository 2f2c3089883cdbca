// The tournament's yardsticks: the exact solver agrees with trying every move, perfect play is
// never beaten, and the slow UCT plays legal moves and beats the window's first level.
#include <random>

#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "support/PerfectPlay.h"
#include "core/LcgRandom.h"
#include "tournament/ExactSolver.h"
#include "tournament/SlowUct.h"
#include "tournament/Tournament.h"
#include "support/RandomPosition.h"

using namespace avix;
using namespace avix::tournament;

namespace {

using avix::test::randomPosition;

struct SolvedBoard {
    int rows, cols, empty;
};

class ExactSolverBoards : public ::testing::TestWithParam<SolvedBoard> {};

TEST_P(ExactSolverBoards, AgreesWithTryingEveryMove)
{
    const SolvedBoard b = GetParam();
    std::mt19937 bits(static_cast<unsigned>(b.rows * 100 + b.cols));
    ExactSolver::Table table;
    ExactSolver solver(b.rows, b.cols, table);
    for (int trial = 0; trial < 12; ++trial) {
        Position position = randomPosition(b.rows, b.cols, b.empty, bits);
        const int best = test::bestLead(position);
        EXPECT_EQ(solver.value(position), best);
        LcgRandom random(static_cast<std::uint32_t>(trial));
        const Move move = solver.bestMove(position, random);
        ASSERT_TRUE(position.legal(move));
        EXPECT_EQ(test::leadAfter(position, move), best);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ExactSolverBoards,
                         ::testing::Values(SolvedBoard{3, 3, 6}, SolvedBoard{3, 4, 6}, SolvedBoard{2, 8, 6},
                                           SolvedBoard{4, 5, 6}));

TEST(Yardsticks, PerfectPlayIsNeverBeatenAndTheFirstLevelGivesMatchesAway)
{
    Entry entry;
    entry.a = Level::High;
    entry.b = Yardstick::Perfect;
    entry.rows = 3;
    entry.cols = 4;
    entry.openingPlacements = 1;
    long long givenAway = 0;
    for (int game = 0; game < 8; ++game) {
        Result timing;
        const GameScore score = playGame(entry, game, timing);
        EXPECT_GE(score.givenAway, 0) << "game " << game;
        givenAway += score.givenAway;
    }
    EXPECT_GT(givenAway, 0);
}

TEST(Yardsticks, SlowUctBeatsTheFirstLevel)
{
    Entry entry;
    entry.a = Yardstick::Uct;
    entry.b = Level::High;
    entry.rows = entry.cols = 4;
    entry.games = 8;
    entry.threads = 4;
    entry.uctPlayouts = 20000;
    const Result r = run(entry);
    EXPECT_GE(r.wins, 6);
    EXPECT_EQ(r.losses, 0);
}

Move uctMove(const Position& position, long long playouts, std::uint32_t seed)
{
    SlowUct uct(playouts);
    LcgRandom random(seed);
    return uct.choose(position, random);
}

// S . S . over two rows of O: only the O between the S's wins (1 to 0); every other move draws.
TEST(SlowUct, FindsTheOneMoveThatWins)
{
    const Position position(test::boardFrom("S.S.|OOOO|OOOO"));
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const Move move = uctMove(position, 20000, seed);
        EXPECT_EQ(move.square, 1) << "seed " << seed;
        EXPECT_EQ(move.letter, Letter::O) << "seed " << seed;
    }
}

// Player 1, a match behind, wins only by both O's: the first scores and keeps the turn, so the
// second is the same player's, and the S that scores nothing hands the opponent the last match.
TEST(SlowUct, PlaysAScoringPlacementsExtraTurnAsTheSamePlayersNextMove)
{
    const Position position(test::boardFrom("S.S.S"), 0, 1, Player::One);
    for (std::uint32_t seed : {1u, 2u, 3u})
        EXPECT_EQ(uctMove(position, 5000, seed).letter, Letter::O) << "seed " << seed;
}

TEST(SlowUct, GivesTheSameMoveForTheSameSeed)
{
    std::mt19937 bits(7);
    const Position position = randomPosition(5, 5, 16, bits);
    const Move first = uctMove(position, 5000, 11);
    ASSERT_TRUE(position.legal(first));
    const Move again = uctMove(position, 5000, 11);
    EXPECT_EQ(again.square, first.square);
    EXPECT_EQ(again.letter, first.letter);
}

// A game is won on the whole score: with the score so far set so that the best result hangs on
// the last few squares, the move keeps the result that perfect play reaches.
TEST(SlowUct, KeepsTheBestResultOfTheWholeScore)
{
    std::mt19937 bits(3);
    for (int trial = 0; trial < 30; ++trial) {
        const Position drawn = randomPosition(4, 4, 5, bits);
        Position copy = drawn;
        const int best = test::bestLead(copy);
        for (int ahead : {-best - 1, -best, -best + 1}) {
            const bool moverIsOne = drawn.toMove() == Player::One;
            const int behind = std::max(0, -ahead), before = std::max(0, ahead);
            const Position position(drawn.board(), moverIsOne ? before : behind, moverIsOne ? behind : before,
                                    drawn.toMove());
            auto result = [ahead](int lead) { return (ahead + lead > 0) - (ahead + lead < 0); };
            Position tried = position;
            const Move move = uctMove(position, 20000, static_cast<std::uint32_t>(trial));
            ASSERT_TRUE(position.legal(move));
            EXPECT_EQ(result(test::leadAfter(tried, move)), result(best)) << "trial " << trial << ", ahead " << ahead;
        }
    }
}

TEST(Yardsticks, NamesReadBack)
{
    for (const char* name : {"perfect", "uct", "expert", "parity"})
        EXPECT_EQ(nameOf(*contenderNamed(name)), name);
    EXPECT_FALSE(contenderNamed("oracle"));
}

} // namespace
