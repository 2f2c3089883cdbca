// The planners' grid: each empty square's standing against a plain reading of the rule and
// against Position, kept right through placements and undos, and the chains it measures.
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "players/PlanGrid.h"
#include "players/SafePlayer.h"
#include "core/LcgRandom.h"

using namespace avix;
using namespace avix::test;

namespace {

// Whether some empty square scores after `letter` goes on `square` (which must not score itself).
bool handsOver(Board board, int square, Letter letter)
{
    board.set(square, letter);
    for (int q = 0; q < board.squares(); ++q)
        if (board.at(q) == Letter::None && scoresHere(board, q))
            return true;
    return false;
}

PlanGrid::Standing plainStanding(const Board& board, int square)
{
    if (board.at(square) != Letter::None)
        return PlanGrid::Standing::Filled;
    if (scoresHere(board, square))
        return PlanGrid::Standing::Scoring;
    if (!handsOver(board, square, Letter::S) || !handsOver(board, square, Letter::O))
        return PlanGrid::Standing::Safe;
    return PlanGrid::Standing::Unsafe;
}

void expectStandingsOf(const PlanGrid& grid, const Board& board)
{
    int empty = 0;
    for (int square = 0; square < board.squares(); ++square) {
        empty += board.at(square) == Letter::None;
        EXPECT_EQ(grid.standing(grid.cellOf(square)), plainStanding(board, square))
            << rowsOf(board) << " square " << square;
    }
    EXPECT_EQ(grid.emptyCount(), empty);
}

// The lines that could be completed at once: each empty square with each letter, counted by
// Position alone.
int openLines(const Position& position)
{
    int open = 0;
    for (int square = 0; square < position.squares(); ++square)
        for (Letter letter : {Letter::S, Letter::O})
            open += position.linesMade({square, letter});
    return open;
}

// A square's standing for the player on turn, worked out with Position's own moves: scoring when
// a letter there completes a line; safe when some letter there leaves no line open that was not
// open before (a gap of S _ S, S O _ or _ O S through it); unsafe otherwise.
PlanGrid::Standing standingFromPosition(Position& position, int square)
{
    if (position.at(square) != Letter::None)
        return PlanGrid::Standing::Filled;
    if (position.linesMade({square, Letter::S}) > 0 || position.linesMade({square, Letter::O}) > 0)
        return PlanGrid::Standing::Scoring;
    const int before = openLines(position);
    bool safe = false;
    for (Letter letter : {Letter::S, Letter::O}) {
        position.apply({square, letter});
        safe = safe || openLines(position) == before;
        position.undo();
    }
    return safe ? PlanGrid::Standing::Safe : PlanGrid::Standing::Unsafe;
}

void expectGridIsPosition(const PlanGrid& grid, Position& position, const std::string& step)
{
    const int mover = position.toMove() == Player::One ? 0 : 1;
    ASSERT_EQ(grid.mover(), mover) << step;
    EXPECT_EQ(grid.scoreOf(0), position.score(Player::One)) << step;
    EXPECT_EQ(grid.scoreOf(1), position.score(Player::Two)) << step;
    EXPECT_EQ(grid.emptyCount(), position.emptyCount()) << step;
    std::set<int> scoring, safe;
    for (int square = 0; square < position.squares(); ++square) {
        const PlanGrid::Cell cell = grid.cellOf(square);
        const PlanGrid::Standing standing = standingFromPosition(position, square);
        ASSERT_EQ(grid.standing(cell), standing) << step << ", square " << square;
        scoring.insert(standing == PlanGrid::Standing::Scoring ? square : -1);
        safe.insert(standing == PlanGrid::Standing::Safe ? square : -1);
        for (Letter letter : {Letter::S, Letter::O}) {
            if (position.at(square) != Letter::None)
                continue;
            ASSERT_EQ(grid.matchesOf(cell, letter), position.linesMade({square, letter}))
                << step << ", square " << square << (letter == Letter::S ? " S" : " O");
            // The gaps a letter leaves on a square that scores with neither: the lines it opens.
            if (standing != PlanGrid::Standing::Scoring) {
                const int before = openLines(position);
                position.apply({square, letter});
                const int opened = openLines(position) - before;
                position.undo();
                ASSERT_EQ(grid.threatsOf(cell, letter), opened)
                    << step << ", square " << square << (letter == Letter::S ? " S" : " O");
            }
        }
    }
    scoring.erase(-1);
    safe.erase(-1);
    std::set<int> gridScoring, gridSafe;
    for (PlanGrid::Cell cell : grid.scoringCells())
        gridScoring.insert(grid.squareOf(cell));
    for (PlanGrid::Cell cell : grid.safeCells())
        gridSafe.insert(grid.squareOf(cell));
    EXPECT_EQ(gridScoring, scoring) << step;
    EXPECT_EQ(gridSafe, safe) << step;
    const std::size_t listed = grid.scoringCells().size() + grid.safeCells().size() + grid.unsafeCells().size();
    EXPECT_EQ(static_cast<int>(listed), position.emptyCount()) << step;
}

TEST(PlanGrid, ReadsScoringSafeAndUnsafeSquares)
{
    const Board board = boardFrom("S.S.|O...|S..O");
    PlanGrid grid(board, 0, 0);
    EXPECT_EQ(grid.standing(grid.cellOf(1)), PlanGrid::Standing::Scoring);
    EXPECT_EQ(grid.matchesOf(grid.cellOf(1), Letter::O), 1);
    EXPECT_EQ(grid.matchesOf(grid.cellOf(1), Letter::S), 0);
    // Where nothing scores, every square's standing is what the plain reading says.
    const Board quiet = boardFrom("S..O|....|O..S");
    PlanGrid quietGrid(quiet, 0, 0);
    ASSERT_TRUE(quietGrid.scoringCells().empty());
    expectStandingsOf(quietGrid, quiet);
    // (0,1): an S leaves S _ S down to (2,3), an O leaves S O _ across.
    EXPECT_EQ(quietGrid.standing(quietGrid.cellOf(1)), PlanGrid::Standing::Unsafe);
    // (1,1): an S there leaves no gap in any direction.
    EXPECT_EQ(quietGrid.standing(quietGrid.cellOf(5)), PlanGrid::Standing::Safe);
    EXPECT_EQ(quietGrid.safeLetter(quietGrid.cellOf(5)), Letter::S);
}

TEST(PlanGrid, StandingsMatchThePlainReadingThroughPlacementsAndUndos)
{
    std::mt19937 bits(17);
    for (int game = 0; game < 6; ++game) {
        Board board(5, 6);
        PlanGrid grid(board, 0, 0);
        std::vector<int> placed;
        while (board.emptySquares() > 0) {
            // Play only where no square scores, as the plain reading assumes.
            if (!grid.scoringCells().empty())
                break;
            const int square = board.emptySquareSet().at(
                static_cast<int>(bits() % static_cast<unsigned>(board.emptySquares())));
            const Letter letter = bits() & 1 ? Letter::S : Letter::O;
            grid.play(grid.cellOf(square), letter);
            board.set(square, letter);
            placed.push_back(square);
            // The plain reading holds where nothing scores yet: beside a scoring square, a gap
            // that adds to it hands over nothing new.
            if (grid.scoringCells().empty())
                expectStandingsOf(grid, board);
        }
        const std::uint64_t keyFull = grid.key();
        for (int k = static_cast<int>(placed.size()) - 1; k >= 0; --k) {
            grid.undo();
            board.set(placed[static_cast<std::size_t>(k)], Letter::None);
        }
        expectStandingsOf(grid, board);
        EXPECT_EQ(grid.key(), PlanGrid(Board(5, 6), 0, 0).key());
        EXPECT_NE(keyFull, grid.key());
    }
}

// Random games, with a take-back now and then: after every placement and every take-back the
// grid's scoring squares, their lines, its safe squares, the scores and the turn are what
// Position says.
TEST(PlanGrid, AgreesWithThePositionThroughRandomGamesAndTakeBacks)
{
    std::mt19937 bits(2024);
    for (const auto& [rows, cols] : {std::pair{1, 1}, {1, 7}, {3, 3}, {4, 6}, {7, 11}, {8, 4}}) {
        for (int game = 0; game < 3; ++game) {
            Position position(rows, cols);
            PlanGrid grid(position.board(), 0, 0);
            int step = 0;
            while (!position.full()) {
                const std::string where = std::to_string(rows) + "x" + std::to_string(cols) + " game "
                                          + std::to_string(game) + " step " + std::to_string(++step);
                if (position.undoableMoves() > 0 && bits() % 4 == 0) {
                    position.undo();
                    grid.undo();
                } else {
                    const auto pick = static_cast<int>(bits() % static_cast<unsigned>(position.emptyCount()));
                    const int square = position.emptySquares().at(pick);
                    const Move move{square, bits() & 1 ? Letter::S : Letter::O};
                    ASSERT_EQ(grid.play(grid.cellOf(square), move.letter), position.apply(move).lines()) << where;
                }
                expectGridIsPosition(grid, position, where);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Letters set on a kept grid, in any order, leave it as the grid read afresh from the board:
// every standing, the lists (as sets), the key; starting afresh gives the scores and the turn.
TEST(PlanGrid, LettersSetOnAKeptGridReadAsTheBoardReadAfresh)
{
    std::mt19937 bits(23);
    for (int trial = 0; trial < 20; ++trial) {
        Board board(6, 8);
        PlanGrid kept(board, 0, 0);
        const int letters = static_cast<int>(bits() % 40);
        for (int k = 0; k < letters; ++k) {
            const int square = board.emptySquareSet().at(
                static_cast<int>(bits() % static_cast<unsigned>(board.emptySquares())));
            const Letter letter = bits() & 1 ? Letter::S : Letter::O;
            board.set(square, letter);
            kept.setLetter(kept.cellOf(square), letter);
        }
        kept.restart(3, 1);
        const PlanGrid fresh(board, 3, 1);
        for (int square = 0; square < board.squares(); ++square)
            ASSERT_EQ(kept.standing(kept.cellOf(square)), fresh.standing(fresh.cellOf(square)))
                << rowsOf(board) << " square " << square;
        auto asSet = [](const std::vector<PlanGrid::Cell>& cells) { return std::set<int>(cells.begin(), cells.end()); };
        EXPECT_EQ(asSet(kept.scoringCells()), asSet(fresh.scoringCells()));
        EXPECT_EQ(asSet(kept.safeCells()), asSet(fresh.safeCells()));
        EXPECT_EQ(asSet(kept.unsafeCells()), asSet(fresh.unsafeCells()));
        EXPECT_EQ(kept.emptyCount(), fresh.emptyCount());
        EXPECT_EQ(kept.key(), fresh.key());
        EXPECT_EQ(kept.moverScore(), 3);
        EXPECT_EQ(kept.otherScore(), 1);
        EXPECT_EQ(kept.mover(), 0);
        EXPECT_EQ(kept.placementsMade(), 0);
    }
}

TEST(PlanGrid, ScoresFollowTheTurnAndComeBackOnUndo)
{
    PlanGrid grid(boardFrom("S.S.S|....."), 2, 5);
    EXPECT_EQ(grid.play(grid.cellOf(1), Letter::O), 1);
    EXPECT_EQ(grid.mover(), 0);
    EXPECT_EQ(grid.moverScore(), 3);
    EXPECT_EQ(grid.play(grid.cellOf(5), Letter::O), 0);
    EXPECT_EQ(grid.mover(), 1);
    EXPECT_EQ(grid.moverScore(), 5);
    grid.undo();
    grid.undo();
    EXPECT_EQ(grid.mover(), 0);
    EXPECT_EQ(grid.moverScore(), 2);
    EXPECT_EQ(grid.otherScore(), 5);
}

TEST(PlanGrid, MeasuresTheWholeChainASacrificeOpens)
{
    // An S on (0,1) leaves S S _ S: the opponent's O on (0,2) then makes one match and nothing more.
    PlanGrid grid(boardFrom("S..S|OOOO|OOOO"), 0, 0);
    EXPECT_EQ(grid.chainOpenedBy(grid.cellOf(1), Letter::S), 1);
    EXPECT_EQ(grid.matchesHandedOver(grid.cellOf(1), Letter::S), 1);
    EXPECT_EQ(grid.placementsMade(), 0);
    // The block where every opening gives three in a row.
    PlanGrid block(boardFrom("SOOS|S..S|S..S"), 0, 0);
    for (int square : {5, 6, 9, 10})
        for (Letter letter : {Letter::S, Letter::O})
            EXPECT_GE(block.chainOpenedBy(block.cellOf(square), letter), 3);
}

TEST(SafePlayer, TakesAMatchWhenThereIsOne)
{
    Position position(boardFrom("S.S|...|..."));
    LcgRandom random;
    EXPECT_EQ(SafePlayer::choose(position, random), (Move{1, Letter::O}));
}

TEST(SafePlayer, PlaysOnlyMovesThatHandOverNothingWhileThereAreAny)
{
    LcgRandom random(4);
    Position position(6, 6);
    while (!position.full()) {
        PlanGrid grid(position.board(), 0, 0);
        const bool anySafe = !grid.safeCells().empty() && grid.scoringCells().empty();
        const Move move = SafePlayer::choose(position, random);
        ASSERT_TRUE(position.legal(move));
        if (anySafe) {
            EXPECT_FALSE(handsOver(position.board(), move.square, move.letter)) << rowsOf(position.board());
        }
        position.apply(move);
    }
}

TEST(SafePlayer, HandsOverTheFewestMatchesWhenItMust)
{
    // Every square hands something over: an O on (0,1) gives S O _ S one match, an S on the
    // left of the lower row gives two.
    Position position(boardFrom("S..S|OOOO|OOOO"));
    PlanGrid grid(position.board(), 0, 0);
    ASSERT_TRUE(grid.safeCells().empty());
    LcgRandom random;
    const Move move = SafePlayer::choose(position, random);
    EXPECT_EQ(grid.matchesHandedOver(grid.cellOf(move.square), move.letter), 1);
}

} // namespace
