// The position: what a move does to the board, the scores and the turn, and undoing it exactly.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/BoardRows.h"
#include "rules/Position.h"

using namespace avix;
using namespace avix::test;

namespace {

// Everything a position holds, lists in their own order, so two snapshots compare exactly.
struct Snapshot {
    std::string rows;
    std::vector<int> empty, scoring;
    std::vector<bool> scores;
    int score1 = 0, score2 = 0;
    Player toMove = Player::One;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const Position& p)
{
    Snapshot s{rowsOf(p.board()), {}, p.scoringSquares(), {}, p.score(Player::One), p.score(Player::Two), p.toMove()};
    for (int k = 0; k < p.emptyCount(); ++k)
        s.empty.push_back(p.emptySquares().at(k));
    for (int i = 0; i < p.squares(); ++i)
        s.scores.push_back(p.scores(i));
    return s;
}

TEST(Position, ScoresEveryLineAPlacementCompletesForThePlayerOnTurn)
{
    struct Case {
        const char* board;
        Move move;
        int lines;
    };
    const Case cases[] = {
        {"S.S", {1, Letter::O}, 1},
        {"S.S", {1, Letter::S}, 0},
        {"SO.OS", {2, Letter::S}, 2}, // both lines of S-O-S-O-S
        {"S.S|.O.|S.S", {1, Letter::O}, 1},
        {"S.S|OOO|S.S", {4, Letter::O}, 0},        // occupied: not a legal move
        {"S.S|...|S.S", {4, Letter::O}, 2},        // both diagonals
        {"S.S.S|.OOO.|.....", {12, Letter::S}, 3}, // up-left, up and up-right
        {"S.S.S|.OOO.|.....", {12, Letter::O}, 0},
    };
    for (const Case& c : cases) {
        Position position(boardFrom(c.board), 4, 7, Player::Two);
        EXPECT_EQ(position.linesMade(c.move), c.lines) << c.board;
        EXPECT_EQ(position.scores(c.move), c.lines > 0) << c.board;
        const bool legal = position.legal(c.move);
        const MoveResult result = position.apply(c.move);
        EXPECT_EQ(result.placed, legal) << c.board;
        EXPECT_EQ(result.lines(), c.lines) << c.board;
        EXPECT_EQ(result.movesAgain, c.lines > 0) << c.board;
        EXPECT_EQ(position.score(Player::Two), 7 + c.lines) << c.board;
        EXPECT_EQ(position.score(Player::One), 4) << c.board;
        EXPECT_EQ(position.toMove(), c.lines > 0 || !legal ? Player::Two : Player::One) << c.board;
    }
}

TEST(Position, RefusesAMoveThatIsNotLegalAndChangesNothing)
{
    Position position(boardFrom("S.O|..."));
    const Snapshot before = snapshotOf(position);
    for (Move move : {Move{0, Letter::O}, Move{-1, Letter::S}, Move{6, Letter::S}, Move{1, Letter::None}}) {
        EXPECT_FALSE(position.legal(move)) << move.square;
        EXPECT_FALSE(position.apply(move).placed) << move.square;
        EXPECT_EQ(snapshotOf(position), before) << move.square;
    }
    EXPECT_EQ(position.undoableMoves(), 0);
    EXPECT_FALSE(position.undo());
}

TEST(Position, SaysWhenAPlacementFillsTheBoard)
{
    Position position(boardFrom("SO."));
    EXPECT_FALSE(position.full());
    const MoveResult result = position.apply({2, Letter::S});
    EXPECT_TRUE(result.boardFull);
    EXPECT_TRUE(result.movesAgain);
    EXPECT_TRUE(position.full());
    EXPECT_EQ(position.score(Player::One), 1);
}

TEST(Position, LinesComeInTheOrderTheGameBooksThem)
{
    Position position(boardFrom("S.S|.O.|S.S"));
    const MatchSet expected = MatchFinder::find(position.board(), 1, Letter::O);
    const MoveResult result = position.apply({1, Letter::O});
    ASSERT_EQ(result.lines(), expected.count);
    for (int i = 0; i < expected.count; ++i)
        EXPECT_EQ(result.matches.matches[static_cast<std::size_t>(i)], expected.matches[static_cast<std::size_t>(i)]);
}

// Random games on several boards: every undo gives back exactly the position before its move,
// down to the order of the empty and scoring lists, and each position along the way agrees with
// the rule read afresh.
TEST(Position, UndoRestoresThePositionExactlyAfterEveryMove)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {3, 3}, {5, 8}, {9, 12}};
    std::mt19937 bits(29);
    for (const auto& [rows, cols] : sizes) {
        Position position(rows, cols);
        std::vector<Snapshot> before;
        int lines = 0;
        while (!position.full()) {
            const int square = position.emptySquares().at(static_cast<int>(bits() % position.emptyCount()));
            const Move move{square, bits() % 2 ? Letter::S : Letter::O};
            const bool scores = position.scores(move);
            before.push_back(snapshotOf(position));
            const MoveResult result = position.apply(move);
            ASSERT_TRUE(result.placed);
            EXPECT_EQ(result.movesAgain, scores);
            EXPECT_EQ(result.movesAgain, result.lines() > 0);
            lines += result.lines();
            ASSERT_EQ(countLines(position.board()), lines) << rows << "x" << cols;
            EXPECT_EQ(position.lastMove(), move);
            // Now and then take a move back at once and play it again.
            if (bits() % 3 == 0) {
                const Snapshot after = snapshotOf(position);
                ASSERT_TRUE(position.undo());
                ASSERT_EQ(snapshotOf(position), before.back()) << rows << "x" << cols;
                position.apply(move);
                ASSERT_EQ(snapshotOf(position), after) << rows << "x" << cols;
            }
        }
        EXPECT_EQ(position.score(Player::One) + position.score(Player::Two), lines);
        ASSERT_EQ(position.undoableMoves(), rows * cols);
        while (!before.empty()) {
            ASSERT_TRUE(position.undo());
            ASSERT_EQ(snapshotOf(position), before.back()) << rows << "x" << cols << " undo " << before.size();
            before.pop_back();
        }
        EXPECT_FALSE(position.undo());
        EXPECT_EQ(snapshotOf(position), snapshotOf(Position(rows, cols)));
    }
}

TEST(Position, ACopyPlaysAndUndoesOnItsOwn)
{
    Position original(boardFrom("S.S|...|S.S"));
    original.apply({4, Letter::O});
    const Snapshot was = snapshotOf(original);
    Position copy = original;
    copy.apply({1, Letter::O});
    EXPECT_EQ(snapshotOf(original), was);
    ASSERT_TRUE(copy.undo());
    EXPECT_EQ(snapshotOf(copy), was);
    ASSERT_TRUE(copy.undo()) << "the copy keeps the moves made before it";
    EXPECT_EQ(rowsOf(copy.board()), "S.S|...|S.S");
    EXPECT_EQ(snapshotOf(original), was);
}

TEST(Position, ForgettingTheMovesMakesThisTheEarliestUndoReaches)
{
    Position position(3, 3);
    position.apply({0, Letter::S});
    position.apply({1, Letter::O});
    position.forgetMoves();
    const Snapshot root = snapshotOf(position);
    EXPECT_EQ(position.lastMove().square, -1);
    position.apply({2, Letter::S});
    EXPECT_EQ(position.score(Player::One), 1);
    EXPECT_TRUE(position.undo());
    EXPECT_EQ(snapshotOf(position), root);
    EXPECT_FALSE(position.undo());
}

TEST(Position, AnswersRowsColumnsAndIndices)
{
    const Position position(4, 6);
    EXPECT_EQ(position.rows(), 4);
    EXPECT_EQ(position.cols(), 6);
    EXPECT_EQ(position.squares(), 24);
    EXPECT_EQ(position.index(2, 3), 15);
    EXPECT_EQ(position.rowOf(15), 2);
    EXPECT_EQ(position.colOf(15), 3);
    EXPECT_TRUE(position.onBoard(3, 5));
    EXPECT_FALSE(position.onBoard(4, 0));
    EXPECT_FALSE(position.validSquare(24));
    EXPECT_EQ(Position(0, 5).squares(), 0);
}

} // namespace
