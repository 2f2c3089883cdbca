// The board keeps its empty squares and its scoring squares in step with every placement.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/BoardRows.h"

using namespace avix;
using namespace avix::test;

namespace {

void expectInStep(const Board& board, const std::string& where)
{
    std::vector<int> empty, scoring;
    for (int i = 0; i < board.squares(); ++i)
        if (board.at(i) == Letter::None) {
            empty.push_back(i);
            if (scoresHere(board, i))
                scoring.push_back(i);
        }
    ASSERT_EQ(board.emptySquares(), static_cast<int>(empty.size())) << where;
    for (std::size_t k = 0; k < empty.size(); ++k)
        ASSERT_EQ(board.emptySquareSet().at(static_cast<int>(k)), empty[k]) << where;
    std::vector<int> kept = board.scoringSquares();
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept, scoring) << where;
    for (int i = 0; i < board.squares(); ++i)
        ASSERT_EQ(board.scores(i), std::binary_search(scoring.begin(), scoring.end(), i)) << where << " square " << i;
}

TEST(Board, KeepsEmptyAndScoringSquaresInStepWithEveryPlacement)
{
    // Letters put down, changed and taken off again (as the blink and a loaded position do).
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 3}, {5, 5}, {6, 9}};
    std::mt19937 bits(17);
    for (const auto& [rows, cols] : sizes) {
        Board board(rows, cols);
        expectInStep(board, "new");
        for (int step = 0; step < 6 * rows * cols; ++step) {
            const int index = static_cast<int>(bits() % static_cast<unsigned>(board.squares()));
            const Letter letter = bits() % 4 == 0 ? Letter::None : bits() % 2 ? Letter::S : Letter::O;
            board.set(index, letter);
            expectInStep(board, std::to_string(rows) + "x" + std::to_string(cols) + " step " + std::to_string(step));
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(Board, IgnoresASquareOffTheBoard)
{
    Board board = boardFrom("S.S");
    for (int index : {-1, 3, 100})
        board.set(index, Letter::O);
    EXPECT_EQ(rowsOf(board), "S.S");
    EXPECT_EQ(board.scoringSquares(), std::vector<int>{1});
}

} // namespace
