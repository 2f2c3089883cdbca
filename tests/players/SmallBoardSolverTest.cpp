// The small-board solver against trying every move, on every shape it takes, and its limits.
#include <chrono>
#include <random>

#include <gtest/gtest.h>

#include "support/PerfectPlay.h"
#include "players/SmallBoardSolver.h"
#include "support/RandomPosition.h"

using namespace avix;

namespace {

using Clock = std::chrono::steady_clock;

using avix::test::randomPosition;

PlanGrid gridOf(const Position& position)
{
    const Player other = position.toMove() == Player::One ? Player::Two : Player::One;
    return PlanGrid(position.board(), position.score(position.toMove()), position.score(other));
}

// The solver, given all the time and positions it wants, finds the best lead there is and a
// move that reaches it, by trying every move to the end.
void expectBestLeadAndMove(SmallBoardSolver& solver, Position& position, const PlanGrid& grid)
{
    SearchStop stop(grid, 1, Clock::now() + std::chrono::hours(1), nullptr);
    const SmallBoardSolver::Outcome outcome = solver.solve(grid, 1LL << 40, stop);
    ASSERT_TRUE(outcome.solved);
    const int best = test::bestLead(position);
    EXPECT_EQ(outcome.value, best);
    ASSERT_TRUE(position.legal(outcome.move));
    EXPECT_EQ(test::leadAfter(position, outcome.move), best);
}

struct Shape {
    int rows, cols, empty;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.rows << " x " << s.cols << ", " << s.empty << " empty"; }

class SmallBoardSolverShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(SmallBoardSolverShapes, FindsTheBestLeadAndAMoveThatReachesIt)
{
    const Shape s = GetParam();
    std::mt19937 bits(static_cast<unsigned>(s.rows * 100 + s.cols));
    // One solver for every trial, so that what it keeps from one position does not mislead the next.
    SmallBoardSolver solver(s.rows, s.cols, 12);
    for (int trial = 0; trial < 10; ++trial) {
        Position position = randomPosition(s.rows, s.cols, s.empty, bits);
        const PlanGrid grid = gridOf(position);
        expectBestLeadAndMove(solver, position, grid);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, SmallBoardSolverShapes,
                         ::testing::Values(Shape{1, 5, 5}, Shape{3, 3, 7}, Shape{3, 4, 6}, Shape{2, 8, 6},
                                           Shape{4, 4, 6}, Shape{4, 5, 6}, Shape{5, 5, 6}, Shape{5, 6, 6},
                                           Shape{6, 5, 5}));

// On a board of any size, the solver made for a position's empty squares.
class EmptySquaresSolverShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(EmptySquaresSolverShapes, FindsTheBestLeadAndAMoveThatReachesIt)
{
    const Shape s = GetParam();
    std::mt19937 bits(static_cast<unsigned>(s.rows * 100 + s.cols));
    for (int trial = 0; trial < 10; ++trial) {
        Position position = randomPosition(s.rows, s.cols, s.empty, bits);
        const PlanGrid grid = gridOf(position);
        ASSERT_TRUE(SmallBoardSolver::fitsEmpty(grid));
        SmallBoardSolver solver(grid, 12);
        expectBestLeadAndMove(solver, position, grid);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, EmptySquaresSolverShapes,
                         ::testing::Values(Shape{7, 11, 6}, Shape{12, 20, 6}, Shape{3, 40, 5}, Shape{9, 9, 6}));

TEST(SmallBoardSolver, SolvesALaterPositionOfTheBoardItWasMadeFor)
{
    std::mt19937 bits(7);
    Position position = randomPosition(7, 11, 8, bits);
    SmallBoardSolver solver(gridOf(position), 12);
    for (int square = 0; square < position.squares() && position.emptyCount() > 5; ++square)
        if (position.at(square) == Letter::None)
            position.apply({square, Letter::O});
    const PlanGrid later = gridOf(position);
    SearchStop stop(later, 1, Clock::now() + std::chrono::hours(1), nullptr);
    const SmallBoardSolver::Outcome outcome = solver.value(later, 1LL << 40, stop);
    ASSERT_TRUE(outcome.solved);
    EXPECT_EQ(outcome.value, test::bestLead(position));
}

TEST(SmallBoardSolver, ReadsOnlyTheBoardItWasMadeForAndThoseThatFollowAsItsOwn)
{
    std::mt19937 bits(11);
    const Position position = randomPosition(7, 11, 8, bits);
    SmallBoardSolver solver(gridOf(position), 12);
    EXPECT_TRUE(solver.follows(gridOf(position)));
    Position later = position;
    int empty = 0, filled = 0;
    while (position.at(empty) != Letter::None)
        ++empty;
    while (position.at(filled) == Letter::None)
        ++filled;
    later.apply({empty, Letter::S});
    EXPECT_TRUE(solver.follows(gridOf(later)));
    // The same empty squares, but a letter outside them another: the lines it knows are not these.
    Board board = position.board();
    board.set(filled, board.at(filled) == Letter::S ? Letter::O : Letter::S);
    const PlanGrid changed(board, 0, 0);
    EXPECT_FALSE(solver.follows(changed));
    SearchStop stop(changed, 1, Clock::now() + std::chrono::hours(1), nullptr);
    EXPECT_FALSE(solver.value(changed, 1LL << 40, stop).solved);
    EXPECT_FALSE(solver.follows(gridOf(Position(7, 11))));
    EXPECT_FALSE(solver.follows(gridOf(Position(7, 12))));
}

TEST(SmallBoardSolver, RefusesABoardThatIsNotOneItWasMadeFor)
{
    std::mt19937 bits(9);
    const Position position = randomPosition(7, 11, 8, bits);
    SmallBoardSolver solver(gridOf(position), 12);
    const PlanGrid emptier = gridOf(Position(7, 11));
    SearchStop stop(emptier, 1, Clock::now() + std::chrono::hours(1), nullptr);
    EXPECT_FALSE(solver.value(emptier, 1LL << 40, stop).solved);
    const PlanGrid otherSize = gridOf(randomPosition(7, 12, 8, bits));
    EXPECT_FALSE(solver.value(otherSize, 1LL << 40, stop).solved);
}

TEST(SmallBoardSolver, GivesUpPastItsCountOfPositions)
{
    const Position position(4, 5);
    const PlanGrid grid = gridOf(position);
    SmallBoardSolver solver(4, 5, 12);
    SearchStop stop(grid, 1, Clock::now() + std::chrono::hours(1), nullptr);
    const SmallBoardSolver::Outcome outcome = solver.solve(grid, 1000, stop);
    EXPECT_FALSE(outcome.solved);
    EXPECT_LE(outcome.positions, 1001);
}

TEST(SmallBoardSolver, GivesUpWhenCancelled)
{
    const Position position(4, 5);
    const PlanGrid grid = gridOf(position);
    SmallBoardSolver solver(4, 5, 12);
    const std::atomic<bool> cancel{true};
    SearchStop stop(grid, 1, Clock::now() + std::chrono::hours(1), &cancel);
    EXPECT_FALSE(solver.solve(grid, 1LL << 40, stop).solved);
}

TEST(SmallBoardSolver, SolvesTheEmptyThreeByFourBoardAsADraw)
{
    const Position position(3, 4);
    const PlanGrid grid = gridOf(position);
    SmallBoardSolver solver(3, 4, 16);
    SearchStop stop(grid, 1, Clock::now() + std::chrono::hours(1), nullptr);
    const SmallBoardSolver::Outcome outcome = solver.value(grid, 1LL << 40, stop);
    ASSERT_TRUE(outcome.solved);
    EXPECT_EQ(outcome.value, 0);
}

} // namespace
