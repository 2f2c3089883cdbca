// The Expert against perfect play on small boards, and the promises it keeps on any board.
#include <sched.h>

#include <chrono>
#include <random>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "GameHarness.h"
#include "support/PerfectPlay.h"
#include "players/ExpertPlayer.h"
#include "players/ParityPlayer.h"
#include "players/SafePlayer.h"
#include "support/HangGuard.h"
#include "core/LcgRandom.h"

using namespace avix;
using namespace avix::test;

namespace {

// The work, not the clock, ends each search here, so that a busy machine changes nothing.
ExpertPlayer::Budget workOnly(long long placements) { return {placements, std::chrono::hours(1)}; }

// The game's budget of work on two threads, without its clock.
ExpertPlayer gameExpert() { return ExpertPlayer(workOnly(test::kTestBudget.placements), 2); }

struct KnownBest {
    const char* name;
    const char* board;
};
void PrintTo(const KnownBest& k, std::ostream* os) { *os << k.name << ": " << k.board; }

// Each board has a move that does worse than the best, so that the choice is a real one.
const KnownBest kKnownBest[] = {
    // Two matches to take; taking them in the wrong order, or with the wrong letter, gives the chain away.
    {"TakesTheChainInAnOrderThatKeepsItGoing", "S.S.|OSO.|O...|SSS."},
    // Taking the match leaves the Expert to open the block on the left; an S on it declines the match.
    {"DeclinesTheLastMatchThatWouldHandOverMore", "SOOSOOS.S|S..SOOOOO|S..SOOOOO"},
    // Safe squares remain: the safe move that leaves the opponent to open first.
    {"PlaysTheSafeMoveThatWinsTheParity", "S...|.SSS|OO.O|OOOO"},
    {"PlaysTheSafeMoveThatWinsTheParityOnAWiderBoard", "OSSO|.SS.|...S|O.O."},
};

class ExpertKnownBest : public ::testing::TestWithParam<KnownBest> {};

TEST_P(ExpertKnownBest, ReachesTheBestLead)
{
    Position position(boardFrom(GetParam().board));
    const int best = bestLead(position);
    int worst = best;
    for (int square = 0; square < position.squares(); ++square)
        for (Letter letter : {Letter::S, Letter::O})
            if (position.legal({square, letter}))
                worst = std::min(worst, leadAfter(position, {square, letter}));
    ASSERT_LT(worst, best) << "every move is as good here";

    ExpertPlayer expert = gameExpert();
    LcgRandom random;
    const Move move = expert.choose(position, random);
    ASSERT_TRUE(position.legal(move));
    EXPECT_EQ(leadAfter(position, move), best);
}

INSTANTIATE_TEST_SUITE_P(Positions, ExpertKnownBest, ::testing::ValuesIn(kKnownBest),
                         [](const auto& info) { return std::string(info.param.name); });

// Near the end of a 7 x 11 game, eight squares empty and one of them safe: only an O on the
// square at row 3, column 7 wins, by a match; an S on the safe square loses by one, and every
// other move by more.
TEST(ExpertPlayer, WinsTheLastSquaresOfALargerBoardWhereOnlyOneMoveDoes)
{
    Position position(boardFrom("SOOOSOOOOOO|OSS...SOOOS|OOOSOS.OOOO|OOSS...SOOO|OSOOO.SOOOO|SSOOOSSSOOO|SOOOOOSSOOO"));
    const Move winning{2 * 11 + 6, Letter::O}, safe{11 + 5, Letter::S};
    ASSERT_EQ(leadAfter(position, winning), 1);
    ASSERT_EQ(leadAfter(position, safe), -1);

    ExpertPlayer expert = gameExpert();
    LcgRandom random;
    EXPECT_EQ(expert.choose(position, random), winning);
}

TEST(ExpertPlayer, DeclinesWithTheLetterThatMakesNoMatch)
{
    Position position(boardFrom("SOOSOOS.S|S..SOOOOO|S..SOOOOO"));
    ExpertPlayer expert = gameExpert();
    LcgRandom random;
    EXPECT_EQ(expert.choose(position, random), (Move{position.index(0, 7), Letter::S}));
}

TEST(ExpertPlayer, PlaysPerfectlyOnRandomSmallEndgames)
{
    std::mt19937 bits(5);
    int checked = 0;
    for (int trial = 0; trial < 400 && checked < 40; ++trial) {
        std::string text;
        for (int r = 0; r < 3; ++r) {
            if (r > 0)
                text += '|';
            for (int c = 0; c < 4; ++c)
                text += "SSOO.."[bits() % 6];
        }
        Board board = boardFrom(text);
        if (countLines(board) > 0 || board.emptySquares() < 3 || board.emptySquares() > 6)
            continue;
        Position position(board);
        ExpertPlayer expert = gameExpert();
        LcgRandom random;
        const Move move = expert.choose(position, random);
        ASSERT_TRUE(position.legal(move)) << text;
        EXPECT_EQ(leadAfter(position, move), bestLead(position)) << text;
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST(ExpertPlayer, ReturnsNoMoveOnAFullBoard)
{
    Position position(boardFrom("SOS|OOO"));
    ExpertPlayer expert = gameExpert();
    LcgRandom random;
    EXPECT_EQ(expert.choose(position, random).square, -1);
}

// With no time at all the Expert still answers at once. On the last few squares, every one of
// them safe, it plays one that hands nothing over: an S between the O's would leave "S O ." open.
TEST(ExpertPlayer, WithNoTimePlaysASafeSquareWhenOnlySafeOnesAreLeft)
{
    Position position(boardFrom("OO.O.OOOOOOOOOOO.O.OOOOOOOOOOOOOOOOOOOOO"));
    ExpertPlayer expert({test::kTestBudget.placements, std::chrono::milliseconds(0)});
    LcgRandom random;
    const Move move = expert.choose(position, random);
    ASSERT_TRUE(position.legal(move));
    EXPECT_EQ(move.letter, Letter::O);
}

// On the clock with a thread to spare, the small-board solver searches beside the tree for the
// whole time, and once it has the move the tree stops: with an hour a move, the answer comes as
// soon as the solver's does, and it is the move the solver finds on one thread.
TEST(ExpertPlayer, AnswersAsSoonAsTheSolverBesideTheTreeFinishes)
{
    Position position(5, 6);
    LcgRandom fill(3);
    while (position.emptyCount() > 15 || !position.scoringSquares().empty())
        ASSERT_TRUE(position.apply(SafePlayer::choose(position, fill)).placed);
    Move alone, beside;
    {
        ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::hours(1)), 1);
        LcgRandom random(1);
        alone = expert.choose(position, random);
        ASSERT_TRUE(expert.lastReport().exact);
    }
    const HangGuard guard("the Expert with its solver beside the tree", std::chrono::seconds(60));
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::hours(1)), 2);
    LcgRandom random(1);
    beside = expert.choose(position, random);
    EXPECT_TRUE(expert.lastReport().exact);
    EXPECT_EQ(beside, alone);
}

struct ThreadedGame {
    int rows, cols, threads;
};
void PrintTo(const ThreadedGame& g, std::ostream* os)
{
    *os << g.rows << " x " << g.cols << ", " << g.threads << " threads";
}

class ExpertThreads : public ::testing::TestWithParam<ThreadedGame> {};

TEST_P(ExpertThreads, ChoosesTheSameMovesFromTheSameSeed)
{
    const ThreadedGame g = GetParam();
    std::vector<Move> first, second;
    for (std::vector<Move>* moves : {&first, &second}) {
        Position position(g.rows, g.cols);
        LcgRandom bits(99);
        ExpertPlayer expert(workOnly(6000), g.threads);
        while (!position.full()) {
            moves->push_back(expert.choose(position, bits));
            ASSERT_TRUE(position.apply(moves->back()).placed);
        }
    }
    EXPECT_EQ(first, second);
}

// 7 x 11 for the tree alone; 4 x 5 for the small board's solver at the root and in the tree.
INSTANTIATE_TEST_SUITE_P(Counts, ExpertThreads,
                         ::testing::Values(ThreadedGame{7, 11, 1}, ThreadedGame{7, 11, 3}, ThreadedGame{4, 5, 1},
                                           ThreadedGame{4, 5, 3}));

TEST(ExpertPlayer, KeepsToItsBudget)
{
    Position position(12, 20);
    LcgRandom random(3);
    ExpertPlayer::Budget budget;
    budget.placements = 4000;
    ExpertPlayer expert(budget);
    while (!position.full()) {
        const Move move = expert.choose(position, random);
        ASSERT_TRUE(position.legal(move));
        // The first look at each move, and the playout under way, run to their end past the
        // budget: a playout fills at most the board, with a few chains weighed per sacrifice.
        EXPECT_LE(expert.lastReport().placements, budget.placements + 10 * position.squares());
        position.apply(move);
    }
}

// On a board large enough for the Expert to keep its grid from move to move: the kept grid
// follows letters placed with and without word of them, an undo, and another game, and every
// move it finds takes the one match there is.
TEST(ExpertPlayer, TakesTheMatchOnALargeBoardWhateverChangedSinceItsLastMove)
{
    Position position(400, 300);
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::milliseconds(5)));
    LcgRandom random(7);
    expert.lookAt(position);
    auto matchIsTaken = [&](int row, int col) {
        const Move move = expert.choose(position, random);
        EXPECT_EQ(move, (Move{position.index(row, col), Letter::O})) << "the match at " << row << " " << col;
    };
    auto play = [&](int row, int col, Letter letter, bool told) {
        const Move move{position.index(row, col), letter};
        ASSERT_TRUE(position.apply(move).placed);
        if (told)
            expert.placed(move);
    };
    play(0, 0, Letter::S, true);
    play(0, 2, Letter::S, true);
    matchIsTaken(0, 1);
    play(0, 1, Letter::O, false); // the match, and the turn kept
    play(399, 299, Letter::S, false);
    play(399, 297, Letter::S, true);
    matchIsTaken(399, 298);
    position.undo();
    position.undo();
    play(200, 150, Letter::S, true);
    play(202, 150, Letter::S, false);
    matchIsTaken(201, 150);
    position = Position(400, 300);
    play(100, 100, Letter::S, false);
    play(102, 102, Letter::S, true);
    matchIsTaken(101, 101);
}

// Board of O's with every `gap`-th square empty: every empty square safe, the tree search on as
// many threads as it is given, each with a copy of the whole grid.
struct SparseBoard {
    int rows, cols, gap;
    int threads; // the threads that fit in the copied squares allowed, of the 64 asked for
};
void PrintTo(const SparseBoard& b, std::ostream* os) { *os << b.rows << "x" << b.cols << " every " << b.gap; }

class ExpertCopies : public ::testing::TestWithParam<SparseBoard> {};

TEST_P(ExpertCopies, CopiesNoMoreThanFourMillionSquaresOfGridForItsThreads)
{
    const SparseBoard& b = GetParam();
    Board board(b.rows, b.cols);
    for (int square = 0; square < board.squares(); ++square)
        if (square % b.gap != 0)
            board.set(square, Letter::O);
    const Position position(board);
    // Work for a few playouts a thread, so that more threads are worth starting.
    ExpertPlayer expert(workOnly(8LL * (board.squares() / b.gap + 1)), 64);
    LcgRandom random(1);
    ASSERT_TRUE(position.legal(expert.choose(position, random)));
    const ExpertPlayer::Report& report = expert.lastReport();
    EXPECT_EQ(report.threads, b.threads);
    const long long grid = static_cast<long long>(b.rows + 4) * (b.cols + 4);
    EXPECT_EQ(report.copiedSquares, grid * b.threads);
    EXPECT_LE(report.copiedSquares, 4'000'000);
}

// The largest board, where only three copies fit however few squares are empty, and the 4K
// screen's board, where all 64 do.
INSTANTIATE_TEST_SUITE_P(Boards, ExpertCopies,
                         ::testing::Values(SparseBoard{999, 999, 16, 3}, SparseBoard{78, 144, 4, 64}));

// The game's Expert searches on as many threads as the program has cores to run on.
TEST(ExpertPlayer, CountsTheCoresItMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &before)) {
            CPU_SET(core, &one);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const int confined = ExpertPlayer::machineThreads();
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(confined, 1);
    EXPECT_EQ(ExpertPlayer::machineThreads(), ExpertPlayer::clampThreads(CPU_COUNT(&before)));
}

} // namespace

namespace {

TEST(ExpertInTheGame, TheComputerAtTheExpertLevelPlansAhead)
{
    // The level-1 computer takes the match; the Expert declines it, as above.
    const char* board = "SOOSOOS.S|S..SOOOOO|S..SOOOOO";
    GameHarness high, expert;
    for (GameHarness* h : {&high, &expert}) {
        h->load(board, 0, 0, Player::Two);
        h->playComputer(h == &high ? Level::High : Level::Expert);
    }
    const Position& position = expert.game.position();
    EXPECT_EQ(high.chooseComputerMove(), (Move{position.index(0, 7), Letter::O}));
    EXPECT_EQ(expert.chooseComputerMove(), (Move{position.index(0, 7), Letter::S}));
}

} // namespace
