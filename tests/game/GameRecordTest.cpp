// The game's record: undo and redo move the place, a new placement drops what lay ahead, and the
// position at the place is always the one a fresh replay of the record reaches.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "GameHarness.h"
#include "players/ComputerSide.h"
#include "game/GameRecord.h"

using namespace avix;
using namespace avix::test;

namespace {

// A game's position and its record, changed together as the game changes them.
struct RecordedGame {
    Position position;
    GameRecord record;
    explicit RecordedGame(Position start) : position(std::move(start)), record(position) {}
    MoveResult play(Move move) { return record.play(position, move); }
    std::optional<PlacedMove> undo() { return record.undo(position); }
    std::optional<MoveResult> redo() { return record.redo(position); }
};

Move at(const Position& p, int row, int col, Letter letter) { return {p.index(row, col), letter}; }

// Everything a position shows and a search reads, to compare one reached by undo and redo with a
// fresh one: letters, scores, turn, and the board's lists in their order.
struct Snapshot {
    std::string rows;
    int score1 = 0, score2 = 0;
    Player toMove = Player::One;
    std::vector<int> empty, scoring;
    std::vector<FoundMatch> lines;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const Position& p, std::vector<FoundMatch> lines)
{
    Snapshot s{rowsOf(p.board()), p.score(Player::One), p.score(Player::Two), p.toMove(), {}, {}, std::move(lines)};
    for (int k = 0; k < p.emptySquares().size(); ++k)
        s.empty.push_back(p.emptySquares().at(k));
    s.scoring = p.scoringSquares();
    return s;
}

Snapshot snapshotOf(const RecordedGame& game)
{
    std::vector<FoundMatch> lines;
    for (int k = 0; k < game.record.lineCount(); ++k)
        lines.push_back(game.record.line(k));
    return snapshotOf(game.position, std::move(lines));
}

// A new position from the record's start with its placements up to the place applied in turn:
// each must be legal and placed by the player on turn.
Snapshot replayOf(const RecordedGame& game)
{
    Position p = game.record.start();
    std::vector<FoundMatch> lines;
    for (int i = 0; i < game.record.place(); ++i) {
        const PlacedMove& placed = game.record.placements()[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.toMove(), placed.player) << "placement " << i;
        const MoveResult r = p.apply(placed.move);
        EXPECT_TRUE(r.placed) << "placement " << i;
        lines.insert(lines.end(), r.matches.begin(), r.matches.end());
    }
    return snapshotOf(p, std::move(lines));
}

void moveTo(RecordedGame& game, int place)
{
    while (game.record.place() > place)
        ASSERT_TRUE(game.undo());
    while (game.record.place() < place)
        ASSERT_TRUE(game.redo());
}

TEST(GameRecordTest, UndoAndRedoAtTheEndsDoNothing)
{
    RecordedGame game(Position(3, 3));
    EXPECT_FALSE(game.record.canUndo());
    EXPECT_FALSE(game.undo());
    EXPECT_FALSE(game.record.canRedo());
    EXPECT_FALSE(game.redo());
    game.play({0, Letter::S});
    EXPECT_FALSE(game.record.canRedo());
    EXPECT_FALSE(game.redo());
    EXPECT_EQ(game.record.place(), 1);
}

TEST(GameRecordTest, UndoTakesBackTheLineTheScoreAndKeepsTheTurnWithTheScorer)
{
    RecordedGame game(Position(1, 3));
    const Position& p = game.position;
    game.play(at(p, 0, 0, Letter::S));                           // Player 1, passes
    game.play(at(p, 0, 2, Letter::S));                           // Player 2, passes
    const MoveResult scored = game.play(at(p, 0, 1, Letter::O)); // Player 1 completes S-O-S
    ASSERT_EQ(scored.lines(), 1);
    ASSERT_EQ(game.record.lineCount(), 1);
    EXPECT_EQ(game.record.linePlayer(0), Player::One);
    EXPECT_EQ(p.score(Player::One), 1);

    const std::optional<PlacedMove> back = game.undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->move, at(p, 0, 1, Letter::O));
    EXPECT_EQ(back->player, Player::One);
    EXPECT_EQ(rowsOf(p.board()), "S.S");
    EXPECT_EQ(p.score(Player::One), 0);
    EXPECT_EQ(p.toMove(), Player::One);
    EXPECT_EQ(game.record.lineCount(), 0);
    ASSERT_TRUE(game.record.lastPlaced());
    EXPECT_EQ(game.record.lastPlaced()->move, at(p, 0, 2, Letter::S));

    const std::optional<MoveResult> again = game.redo();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lines(), 1);
    EXPECT_TRUE(again->boardFull);
    EXPECT_EQ(p.score(Player::One), 1);
    EXPECT_EQ(game.record.lineCount(), 1);
}

TEST(GameRecordTest, APlacementAfterUndoDropsWhatLayAhead)
{
    RecordedGame game(Position(2, 3));
    const Position& p = game.position;
    game.play(at(p, 0, 0, Letter::S));
    game.play(at(p, 0, 2, Letter::S));
    game.play(at(p, 0, 1, Letter::O)); // a line
    game.undo();
    game.undo();
    ASSERT_EQ(game.record.size(), 3);
    game.play(at(p, 1, 1, Letter::O)); // Player 2 again, somewhere else
    EXPECT_EQ(game.record.size(), 2);
    EXPECT_EQ(game.record.place(), 2);
    EXPECT_FALSE(game.record.canRedo());
    EXPECT_EQ(game.record.lineCount(), 0);
    EXPECT_EQ(rowsOf(p.board()), "S..|.O.");
    EXPECT_EQ(snapshotOf(game), replayOf(game));
}

TEST(GameRecordTest, AMoveThatIsNotLegalKeepsWhatLayAhead)
{
    RecordedGame game(Position(2, 2));
    game.play({0, Letter::S});
    game.play({1, Letter::O});
    game.undo();
    EXPECT_FALSE(game.play({0, Letter::O}).placed); // taken
    EXPECT_FALSE(game.play({4, Letter::S}).placed); // off the board
    EXPECT_FALSE(game.play({2, Letter::None}).placed);
    EXPECT_EQ(game.record.size(), 2);
    EXPECT_TRUE(game.record.canRedo());
}

TEST(GameRecordTest, AStartPartWayThroughAGameIsNeverTakenBack)
{
    RecordedGame game(Position(boardFrom("S.S|..."), 3, 1, Player::Two));
    const Position& p = game.position;
    EXPECT_FALSE(game.record.canUndo());
    game.play(at(p, 0, 1, Letter::O));
    EXPECT_EQ(p.score(Player::Two), 2);
    game.undo();
    EXPECT_FALSE(game.undo());
    EXPECT_EQ(rowsOf(p.board()), "S.S|...");
    EXPECT_EQ(p.score(Player::One), 3);
    EXPECT_EQ(p.score(Player::Two), 1);
    EXPECT_EQ(p.toMove(), Player::Two);
}

// Against the computer (Player 2): the person's placement and the computer's answer go back and
// come again together; between two people one placement at a time.
TEST(GameRecordTest, UndoAndRedoStepsFollowWhoPlaced)
{
    // Placements by: 1, 2, 2, 1, 2 (the computer made a match and moved again).
    RecordedGame game(Position(1, 7));
    const Position& p = game.position;
    game.play(at(p, 0, 0, Letter::S)); // 1, passes
    game.play(at(p, 0, 2, Letter::S)); // 2, passes
    game.play(at(p, 0, 6, Letter::O)); // 1, passes
    game.play(at(p, 0, 1, Letter::O)); // 2 scores and moves again
    game.play(at(p, 0, 4, Letter::S)); // 2, passes
    ASSERT_EQ(p.toMove(), Player::One);
    std::vector<Player> by;
    for (const PlacedMove& m : game.record.placements())
        by.push_back(m.player);
    ASSERT_EQ(by, (std::vector<Player>{Player::One, Player::Two, Player::One, Player::Two, Player::Two}));

    EXPECT_EQ(game.record.undoPlace(std::nullopt), 4);
    EXPECT_EQ(game.record.undoPlace(Player::One), 2);
    moveTo(game, 2);
    EXPECT_EQ(game.record.undoPlace(Player::One), 0);
    EXPECT_EQ(game.record.redoPlace(Player::One), 5);
    EXPECT_EQ(game.record.redoPlace(std::nullopt), 3);
    moveTo(game, 0);
    EXPECT_EQ(game.record.undoPlace(Player::One), 0);
    EXPECT_EQ(game.record.redoPlace(Player::One), 2);
}

TEST(GameRecordTest, UndoOfAComputerOpeningGoesBackToTheStart)
{
    // The computer (Player 1 here, the person Player 2) opened with a match and a second letter.
    RecordedGame game(Position(boardFrom("S.S.."), 0, 0, Player::One));
    const Position& p = game.position;
    game.play(at(p, 0, 1, Letter::O)); // the computer scores
    game.play(at(p, 0, 4, Letter::O)); // and passes
    ASSERT_EQ(p.toMove(), Player::Two);
    EXPECT_EQ(game.record.undoPlace(Player::Two), 0);
    moveTo(game, 0);
    EXPECT_EQ(p.toMove(), Player::One);
    EXPECT_EQ(game.record.redoPlace(Player::Two), 2);
}

// One game of each kind for every level, moves chosen by the computer's own search (the person's
// side by the same search), and at random places a walk back and forth along the record by the
// steps Undo and Redo take, with new placements dropping what lay ahead: after every step the
// position, its lists and the lines equal a fresh replay.
struct RandomGameCase {
    const char* name;
    int rows, cols;
    Level level;
    std::optional<Player> person; // empty: two people
    unsigned seed;
};

void PrintTo(const RandomGameCase& c, std::ostream* out) { *out << c.name; }

class GameRecordRandomGames : public ::testing::TestWithParam<RandomGameCase> {};

TEST_P(GameRecordRandomGames, EveryUndoAndRedoEqualsAFreshReplay)
{
    const RandomGameCase& c = GetParam();
    std::mt19937 dice(c.seed);
    ScriptedRandom random({}, c.seed + 1);
    ComputerSide side{test::kTestBudget, 1};
    RecordedGame game(Position(c.rows, c.cols));
    int steps = 0, dropped = 0;
    while (!game.position.full()) {
        const TurnChoice choice = side.chooseMove(game.position, c.level, random);
        ASSERT_TRUE(game.position.legal(choice.move));
        const bool ahead = game.record.canRedo();
        game.play(choice.move);
        dropped += ahead;
        ASSERT_FALSE(game.record.canRedo());
        if (dice() % 4 != 0)
            continue;
        // A walk of a few presses, mostly back.
        for (int presses = 1 + static_cast<int>(dice() % 6); presses > 0; --presses) {
            const bool back = dice() % 3 != 0;
            const int to = back ? game.record.undoPlace(c.person) : game.record.redoPlace(c.person);
            moveTo(game, to);
            ++steps;
            ASSERT_EQ(snapshotOf(game), replayOf(game)) << "after step " << steps << " to " << to;
            // After a whole step the person is on turn again, but at the start or the record's end.
            if (c.person && to > 0 && to < game.record.size()) {
                ASSERT_EQ(game.position.toMove(), *c.person);
            }
        }
    }
    EXPECT_GT(steps, 0);
    EXPECT_GT(dropped, 0);
    // The whole record is still there to walk: back to the start and forward to the full board.
    moveTo(game, 0);
    EXPECT_EQ(snapshotOf(game), replayOf(game));
    EXPECT_EQ(game.position.emptyCount(), c.rows * c.cols);
    moveTo(game, game.record.size());
    EXPECT_EQ(snapshotOf(game), replayOf(game));
}

INSTANTIATE_TEST_SUITE_P(BothModesAllLevels, GameRecordRandomGames,
                         ::testing::Values(RandomGameCase{"TwoPeopleHigh", 5, 7, Level::High, std::nullopt, 1},
                                           RandomGameCase{"TwoPeopleMedium", 6, 6, Level::Medium, std::nullopt, 2},
                                           RandomGameCase{"TwoPeopleLow", 7, 11, Level::Low, std::nullopt, 3},
                                           RandomGameCase{"TwoPeopleExpert", 5, 6, Level::Expert, std::nullopt, 4},
                                           RandomGameCase{"AgainstHigh", 7, 11, Level::High, Player::One, 5},
                                           RandomGameCase{"AgainstMedium", 8, 9, Level::Medium, Player::One, 6},
                                           RandomGameCase{"AgainstLow", 6, 10, Level::Low, Player::One, 7},
                                           RandomGameCase{"AgainstExpert", 5, 7, Level::Expert, Player::One, 8},
                                           RandomGameCase{"ComputerOpensHigh", 7, 11, Level::High, Player::Two, 9},
                                           RandomGameCase{"ComputerOpensExpert", 6, 6, Level::Expert, Player::Two, 10}),
                         [](const ::testing::TestParamInfo<RandomGameCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
