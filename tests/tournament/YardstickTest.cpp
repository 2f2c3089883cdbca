// The tournament's yardsticks: the exact solver agrees with trying every move, perfect play is
// never beaten, and the slow UCT plays legal moves and beats the window's first level.
#include <random>

#include <gtest/gtest.h>

#include "game/PerfectPlay.h"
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
    entry.randomOpening = true;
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
    entry.rows = entry.cols = 5;
    entry.games = 4;
    entry.threads = 4;
    entry.uctPlayouts = 20000;
    const Result r = run(entry);
    EXPECT_GE(r.wins, 3);
    EXPECT_EQ(r.losses, 0);
}

TEST(Yardsticks, NamesReadBack)
{
    for (const char* name : {"perfect", "uct", "expert", "parity"})
        EXPECT_EQ(nameOf(*contenderNamed(name)), name);
    EXPECT_FALSE(contenderNamed("oracle"));
}

} // namespace
