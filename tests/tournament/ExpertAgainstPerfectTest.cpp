// The Expert on small boards, move by move against the exact solver's values: with the game's
// budget it finds a best move wherever the solver rates the position, opening or endgame.
#include <random>

#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "core/LcgRandom.h"
#include "players/ExpertPlayer.h"
#include "tournament/ExactSolver.h"
#include "support/RandomPosition.h"

using namespace avix;
using namespace avix::tournament;

namespace {

// The game's work a move, without its clock, so that a busy machine changes nothing.
ExpertPlayer gameExpert(int threads)
{
    return ExpertPlayer({test::kTestBudget.placements, std::chrono::hours(1)}, threads);
}

using avix::test::randomPosition;

// What `move` leads to for the player on turn, by the solver's values.
int leadAfter(ExactSolver& solver, Position position, Move move)
{
    const MoveResult result = position.apply(move);
    return result.movesAgain ? result.lines() + solver.value(position) : -solver.value(position);
}

struct Stage {
    int rows, cols, empty, threads;
};
void PrintTo(const Stage& s, std::ostream* os)
{
    *os << s.rows << " x " << s.cols << ", " << s.empty << " empty, " << s.threads << " threads";
}

class ExpertOnSmallBoards : public ::testing::TestWithParam<Stage> {};

TEST_P(ExpertOnSmallBoards, PlaysABestMoveWhereverTheSolverRatesIt)
{
    const Stage s = GetParam();
    std::mt19937 bits(static_cast<unsigned>(s.rows * 1000 + s.cols * 10 + s.empty));
    ExactSolver::Table table;
    ExactSolver solver(s.rows, s.cols, table);
    ExpertPlayer expert = gameExpert(s.threads);
    for (int trial = 0; trial < 6; ++trial) {
        const Position position = randomPosition(s.rows, s.cols, s.empty, bits);
        LcgRandom random(static_cast<std::uint32_t>(trial));
        const Move move = expert.choose(position, random);
        ASSERT_TRUE(position.legal(move));
        EXPECT_EQ(leadAfter(solver, position, move), solver.value(position)) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ExpertOnSmallBoards,
                         ::testing::Values(Stage{3, 4, 11, 1}, Stage{2, 8, 12, 1}, Stage{3, 5, 14, 2},
                                           Stage{4, 4, 13, 1}, Stage{4, 4, 14, 2}, Stage{4, 5, 14, 1}));

} // namespace
