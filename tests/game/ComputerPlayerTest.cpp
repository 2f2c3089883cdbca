// The computer's choice: the match it finds, S before O, the square tried last, the three levels.
#include <cstdint>
#include <memory>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "ReferenceComputerPlayer.h"
#include "core/LcgRandom.h"
#include "support/CaseNames.h"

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
    const std::string before = rowsOf(h.board());
    const int s1 = h.state().position.score(Player::One), s2 = h.state().position.score(Player::Two);
    const std::optional<Move> move = h.chooseComputerMove();
    EXPECT_EQ(rowsOf(h.board()), before);
    EXPECT_EQ(h.state().position.score(Player::One), s1);
    EXPECT_EQ(h.state().position.score(Player::Two), s2);
    EXPECT_TRUE(h.view.lines.empty());
    EXPECT_TRUE(h.view.captions.empty());
    EXPECT_FALSE(h.game.finished());
    return move ? Choice{move->square, move->letter} : Choice{-1, Letter::None};
}

// The same for the plain search, on its own harness.
Choice choosePlain(GameHarness& h, ReferenceComputerPlayer& reference)
{
    h.useComputer(reference);
    return choose(h);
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
        {"S.S......", 1, Letter::O},   {"...S.S...", 4, Letter::O},
        {"......S.S", 7, Letter::O},   // the last empty square in reading order
        {".OS|...|...", 0, Letter::S}, // the first
        {"...|...|S.S", 7, Letter::O}, {oneScoringSquareAtTheEnd(30, 40), 30 * 40 - 2, Letter::O},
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
    h.game.setLevel(Level::Low);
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
        h.game.setLevel(*levelNumbered(level));
        for (int call = 0; call < kCalls; ++call) {
            const int before = h.view.soundRequests;
            const std::optional<Move> move = h.chooseComputerMove();
            const bool took = h.view.soundRequests > before;
            ASSERT_TRUE(move);
            if (took) {
                EXPECT_TRUE(move->square == 1 && move->letter == Letter::O);
            }
            found[level] += took;
        }
    }
    EXPECT_EQ(found[1], kCalls);
    EXPECT_LT(found[2], found[1] * 3 / 4);
    EXPECT_LT(found[3], found[2] * 3 / 4);
    EXPECT_GT(found[3], 0);
}

INSTANTIATE_TEST_SUITE_P(SoundDraws, ComputerLevels, ::testing::Bool(),
                         [](const auto& info) { return withOrWithout(info.param, "SoundDraws"); });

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
            ReferenceComputerPlayer reference;
            for (GameHarness* h : {&fast, &plain}) {
                h->random = ScriptedRandom({}, seed);
                h->load(rowsOf(board));
                h->game.setLevel(*levelNumbered(difficulty));
            }
            const Choice a = choose(fast);
            const Choice b = choosePlain(plain, reference);
            ASSERT_EQ(a.index, b.index) << rows << "x" << cols << " seed " << seed;
            ASSERT_EQ(a.letter, b.letter);
            ASSERT_EQ(fast.random.draws(), plain.random.draws());
            ASSERT_EQ(fast.view.events, plain.view.events);
        }
}

INSTANTIATE_TEST_SUITE_P(SoundDraws, ComputerSearchEquivalence, ::testing::Bool(),
                         [](const auto& info) { return withOrWithout(info.param, "SoundDraws"); });

// --- Whole games, move by move, the fast search against the plain one --------------------------

// Where a generator stands: its draw count, or the program's generator's state (a move draws far
// fewer than the 2^24 values of its period, so equal states mean equal counts).
std::uint64_t standing(const ScriptedRandom& random) { return static_cast<std::uint64_t>(random.draws()); }
std::uint64_t standing(const LcgRandom& random) { return random.state(); }

// The sound pool's draws, taken from the game's own generator, each noted with where the
// generator stood: with the same start, equal notes and equal standings mean the very same
// sequence of draws, made in the same order by the search and by the sounds.
template <typename Generator>
class SoundDraws : public Random {
public:
    explicit SoundDraws(Generator& source) : source_(source) {}
    float next() override
    {
        notes.push_back(standing(source_));
        return source_.next();
    }
    // Only the sounds draw through it; the game's search copies the generator itself.
    std::unique_ptr<Random> clone() const override { return source_.clone(); }
    std::vector<std::uint64_t> notes;

private:
    Generator& source_;
};

// One game on a given generator; the fast side's generator jumps where the search skips draws.
template <typename Generator>
struct Table {
    TempFolder folder;
    std::vector<std::string> reports;
    settings::SettingsStore store{folder.path(), [this](const std::string& m) { reports.push_back(m); }};
    FakeGameView view;
    Generator random;
    SoundDraws<Generator> sounds{random};
    FakeClock clock;
    ReferenceComputerPlayer reference;
    ComputerSide own; // the game's own kind of computer side
    FakeScheduler scheduler;
    Game game{view, random, clock, scheduler};
    Contestant* side = &own;

    Table(Generator start, int rows, int cols, bool soundDraws, bool plainSearch) : random(start)
    {
        if (soundDraws)
            view.soundRandom = &sounds;
        if (plainSearch)
            side = &reference;
        game.setComputerPlayer(*side);
        game.setUpBoard(rows, cols);
        game.setMouseButtons(true); // the letter goes with the press
        view.clearRecords();
    }
    std::optional<Move> chooseComputerMove() { return test::chooseComputerMove(*side, game, random, view); }
};

// Both tables agree on everything the game showed and drew since the last look.
template <typename Generator>
void expectSameSince(Table<Generator>& fast, Table<Generator>& plain, const std::string& where)
{
    ASSERT_EQ(fast.view.events, plain.view.events) << where;
    ASSERT_EQ(fast.sounds.notes, plain.sounds.notes) << where;
    ASSERT_EQ(standing(fast.random), standing(plain.random)) << where;
    ASSERT_EQ(rowsOf(fast.game.position().board()), rowsOf(plain.game.position().board())) << where;
    fast.view.clearRecords();
    plain.view.clearRecords();
}

// Every move of the game is chosen by a search, the fast one on one table and the plain one
// on the other, and placed; level 0 stands for a level that changes from move to move.
template <typename Generator>
void playSideBySide(Generator start, int rows, int cols, int level, bool soundDraws, std::mt19937& levels)
{
    Table<Generator> fast(start, rows, cols, soundDraws, false), plain(start, rows, cols, soundDraws, true);
    for (int move = 0; !fast.game.finished(); ++move) {
        const std::string where = std::to_string(rows) + "x" + std::to_string(cols) + " level " + std::to_string(level)
                                  + " move " + std::to_string(move);
        ASSERT_LT(move, rows * cols) << where;
        const int difficulty = level != 0 ? level : 1 + static_cast<int>(levels() % 3);
        fast.game.setLevel(*levelNumbered(difficulty));
        plain.game.setLevel(*levelNumbered(difficulty));

        const std::optional<Move> a = fast.chooseComputerMove();
        const std::optional<Move> b = plain.chooseComputerMove();
        ASSERT_TRUE(a && b) << where;
        ASSERT_EQ(a->square, b->square) << where;
        ASSERT_EQ(a->letter, b->letter) << where;
        expectSameSince(fast, plain, where);
        if (::testing::Test::HasFatalFailure())
            return;

        fast.game.pressSquare(a->square, a->letter);
        plain.game.pressSquare(b->square, b->letter);
        expectSameSince(fast, plain, where + " placed");
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_TRUE(plain.game.finished());
    EXPECT_EQ(fast.game.position().score(Player::One), plain.game.position().score(Player::One));
    EXPECT_EQ(fast.game.position().score(Player::Two), plain.game.position().score(Player::Two));
}

using WholeGameParam = std::tuple<bool, bool>; // sound draws, the program's own generator

class ComputerSearchWholeGames : public ::testing::TestWithParam<WholeGameParam> {};

TEST_P(ComputerSearchWholeGames, PlaysTheSameGamesAsThePlainList)
{
    const auto [soundDraws, programGenerator] = GetParam();
    const std::pair<int, int> sizes[] = {{1, 3}, {3, 1}, {2, 2}, {3, 3}, {4, 5}, {7, 11}, {16, 20}, {27, 48}};
    std::mt19937 seeds(31);
    for (const auto& [rows, cols] : sizes)
        for (int level = 0; level <= 3; ++level)
            for (int game = 0; game < (rows * cols > 500 ? 1 : 4); ++game) {
                const std::uint32_t seed = seeds();
                if (programGenerator)
                    playSideBySide(LcgRandom(seed), rows, cols, level, soundDraws, seeds);
                else
                    playSideBySide(ScriptedRandom({}, seed), rows, cols, level, soundDraws, seeds);
                if (HasFatalFailure())
                    return;
            }
}

INSTANTIATE_TEST_SUITE_P(SoundDrawsAndGenerators, ComputerSearchWholeGames,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& info) {
                             return withOrWithout(std::get<0>(info.param), "SoundDraws")
                                    + (std::get<1>(info.param) ? "TheProgramsGenerator" : "AnotherGenerator");
                         });

// --- Around the number of scoring squares the level-1 search follows ------------------------------

// O everywhere, then `scoring` holes between two S's (an O there scores across, nothing else
// scores), and `dead` holes far below them where nothing can score.
Board boardWithScoringSquares(int scoring, int dead, std::mt19937& where)
{
    constexpr int kPerRow = 16, kCols = 4 * kPerRow;
    const int patternRows = 2 * ((scoring + kPerRow - 1) / kPerRow);
    Board board(patternRows + 8, kCols);
    for (int i = 0; i < board.squares(); ++i)
        board.set(i, Letter::O);
    for (int k = 0; k < scoring; ++k) {
        const int row = 2 * (k / kPerRow), col = 4 * (k % kPerRow);
        board.set(board.index(row, col), Letter::S);
        board.set(board.index(row, col + 1), Letter::None);
        board.set(board.index(row, col + 2), Letter::S);
    }
    for (int k = 0; k < dead; ++k)
        board.set(board.index(patternRows + 3 + static_cast<int>(where() % 5), static_cast<int>(where() % kCols)),
                  Letter::None);
    return board;
}

TEST(ComputerSearchFollowedLimit, MakesTheSameChoicesOnEitherSide)
{
    constexpr int kLimit = ComputerPlayer::kMostScoringSquaresFollowed;
    std::mt19937 where(5);
    for (int scoring : {0, 1, 2, kLimit - 1, kLimit, kLimit + 1})
        for (int dead : {0, 3, 200}) {
            const Board board = boardWithScoringSquares(scoring, dead, where);
            int counted = 0;
            for (int i = 0; i < board.squares(); ++i)
                counted += board.at(i) == Letter::None && scoresHere(board, i);
            ASSERT_EQ(counted, scoring) << "the board is what its name says";
            for (std::uint32_t seed = 1; seed <= 30; ++seed) {
                GameHarness fast(seed % 2 == 0), plain(seed % 2 == 0);
                ReferenceComputerPlayer reference;
                for (GameHarness* h : {&fast, &plain}) {
                    h->random = ScriptedRandom({}, seed);
                    h->load(rowsOf(board));
                }
                const Choice a = choose(fast);
                const Choice b = choosePlain(plain, reference);
                ASSERT_EQ(a.index, b.index) << scoring << " scoring, " << dead << " dead, seed " << seed;
                ASSERT_EQ(a.letter, b.letter);
                ASSERT_EQ(fast.random.draws(), plain.random.draws());
                ASSERT_EQ(fast.view.events, plain.view.events);
            }
        }
}

} // namespace
