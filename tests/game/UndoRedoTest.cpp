// Undo, redo and the hint in a game: whole steps against the computer, one placement between two
// people, the view shown the position at the record's place, practice games left out of the list.
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "players/ComputerSide.h"
#include "game/HighScoreList.h"
#include "settings/RecordFile.h"
#include "GameHarness.h"
#include "support/CaseNames.h"

using namespace avix;
using namespace avix::test;

namespace {

// A letter placed by the person at the window, whatever the letter mode.
void place(GameHarness& h, int index, Letter letter) { h.game.pressSquare(index, letter); }

TEST(UndoRedo, BetweenTwoPeopleUndoTakesBackOnePlacementAndTellsWhich)
{
    GameHarness h;
    h.load("S.S|...");
    place(h, 2 * 0 + 5, Letter::O); // Player 1 on row 2, column 3: no line
    place(h, 1, Letter::O);         // Player 2 completes S-O-S and keeps the turn
    ASSERT_EQ(h.state().position.score(Player::Two), 1);
    ASSERT_TRUE(h.game.canUndo());
    EXPECT_FALSE(h.game.canRedo());
    h.view.clearRecords();

    h.game.undo();
    EXPECT_EQ(rowsOf(h.board()), "S.S|..O");
    EXPECT_EQ(h.state().position.score(Player::Two), 0);
    EXPECT_EQ(h.state().position.toMove(), Player::Two);
    EXPECT_EQ(h.view.events, (std::vector<std::string>{"restoreSquare 1 -", "keepLines 0",
                                                       "caption 1 AB:", "caption 2 CD:", "lastMove 5 1", "pointer -",
                                                       "tell Row 1, column 2: O taken back.", "turn 2"}));
    EXPECT_TRUE(h.state().practice);
    EXPECT_TRUE(h.game.canRedo());

    h.view.clearRecords();
    h.game.redo();
    EXPECT_EQ(rowsOf(h.board()), "SOS|..O");
    EXPECT_EQ(h.state().position.score(Player::Two), 1);
    EXPECT_EQ(h.view.count("line 2"), 1);
    EXPECT_EQ(h.view.captions[Player::Two], "CD:\r\n 1");
    EXPECT_EQ(h.view.told, std::vector<std::string>{"Row 1, column 2: O played again."});
    EXPECT_EQ(h.view.lastMove, 1);
    EXPECT_EQ(h.view.count("sound"), 0) << "a redo is a replay, not a new match";
    EXPECT_FALSE(h.game.canRedo());
}

TEST(UndoRedo, NothingToTakeBackAtTheStartOrToPlayAgainAtTheEnd)
{
    GameHarness h;
    h.load("...");
    EXPECT_FALSE(h.game.canUndo());
    EXPECT_FALSE(h.game.canRedo());
    h.game.undo();
    h.game.redo();
    EXPECT_TRUE(h.view.events.empty());
    EXPECT_FALSE(h.state().practice);
    place(h, 0, Letter::S);
    EXPECT_FALSE(h.game.canRedo());
    h.game.redo();
    EXPECT_EQ(rowsOf(h.board()), "S..");
}

// Level 3 on 4 x 6 with the script of the click-cycle tests: after the person's S on square 0 the
// computer places an S on square 16 (row 3, column 5), announced and blinked.
TEST(UndoRedo, AgainstTheComputerUndoTakesTheAnswerBackAndRedoReplaysItQuietly)
{
    GameHarness h;
    h.load("......|......|......|......");
    h.playComputer(Level::Low);
    h.random.push({0.0f, 0.0f, 15.5f / 23.0f, 0.9f, 0.7f});
    place(h, 0, Letter::S);
    ASSERT_EQ(rowsOf(h.board()), "S.....|......|....S.|......");
    ASSERT_EQ(h.state().position.toMove(), Player::One);
    h.view.clearRecords();

    h.game.undo();
    EXPECT_EQ(rowsOf(h.board()), "......|......|......|......");
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.view.restored, (std::map<int, Letter>{{0, Letter::None}, {16, Letter::None}}));
    EXPECT_EQ(h.view.told, std::vector<std::string>{"Row 1, column 1: S taken back, with 1 placement after it."});
    EXPECT_EQ(h.view.lastMove, -1);
    EXPECT_FALSE(h.game.canUndo());

    h.view.clearRecords();
    h.scheduler.waits.clear();
    const int worksBefore = h.scheduler.works;
    const int drawsBefore = h.random.draws();
    h.game.redo();
    EXPECT_EQ(rowsOf(h.board()), "S.....|......|....S.|......");
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.view.lastMove, 16);
    EXPECT_EQ(h.view.told, std::vector<std::string>{"Row 1, column 1: S played again, with 1 placement after it."});
    EXPECT_TRUE(h.view.moveMessages.empty());
    EXPECT_EQ(h.scheduler.waits, std::vector<int>{}) << "no blink";
    EXPECT_EQ(h.scheduler.works, worksBefore) << "no search";
    EXPECT_EQ(h.random.draws(), drawsBefore) << "the computer's answer is the recorded one";
}

TEST(UndoRedo, APlacementAfterUndoDropsTheRedo)
{
    GameHarness h;
    h.load("....");
    place(h, 0, Letter::S);
    place(h, 1, Letter::O);
    h.game.undo();
    ASSERT_TRUE(h.game.canRedo());
    place(h, 3, Letter::S);
    EXPECT_FALSE(h.game.canRedo());
    EXPECT_EQ(rowsOf(h.board()), "S..S");
    EXPECT_EQ(h.state().record.size(), 2);
}

TEST(UndoRedo, UndoOfAComputerOpeningLetsTheComputerMoveAgainWithItsAnnouncement)
{
    GameHarness h;
    h.load("......|......", 0, 0, Player::Two);
    h.playComputer(Level::Low);
    h.game.playComputerTurn();
    ASSERT_EQ(h.board().emptySquares(), 11);
    ASSERT_EQ(h.state().position.toMove(), Player::One);
    ASSERT_EQ(h.view.moveMessages.size(), 1u);
    h.view.clearRecords();
    h.scheduler.waits.clear();

    h.game.undo();
    // Taken back, then played again by the computer as any of its moves: announced and blinked.
    ASSERT_EQ(h.view.told.size(), 1u);
    EXPECT_NE(h.view.told[0].find(" taken back."), std::string::npos) << h.view.told[0];
    EXPECT_EQ(h.board().emptySquares(), 11);
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.view.moveMessages.size(), 1u);
    EXPECT_EQ(h.scheduler.waits, std::vector<int>{0}) << "the move window's turn of the event loop, no blink at wait 0";
    EXPECT_EQ(h.state().record.size(), 1);
}

// A press of Undo while the computer moves: its turn is played out at once, then taken back with
// the person's placement that started it.
TEST(UndoRedo, UndoDuringTheComputersTurnHurriesItThenUndoes)
{
    GameHarness h;
    h.load("......|......|......|......");
    h.playComputer(Level::Low);
    h.random.push({0.0f, 0.0f, 15.5f / 23.0f, 0.9f, 0.7f});
    bool pressed = false;
    h.scheduler.onWait = [&] {
        if (!pressed && h.game.computerMoving()) {
            pressed = true;
            EXPECT_TRUE(h.game.canUndo());
            EXPECT_FALSE(h.game.canHint());
            h.game.undo();
            EXPECT_EQ(h.board().emptySquares(), 23) << "nothing is taken back during the computer's turn";
        }
    };
    place(h, 0, Letter::S);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(h.board().emptySquares(), 24);
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_TRUE(h.game.canRedo());
    EXPECT_EQ(h.scheduler.waits, std::vector<int>{}) << "hurried: no blink";
}

TEST(UndoRedo, HintShowsTheExpertsMatchAndPlaysNothing)
{
    GameHarness h;
    h.load("S.S|...");
    ASSERT_TRUE(h.game.canHint());
    h.game.hint();
    EXPECT_EQ(h.view.hints, (std::vector<std::pair<int, Letter>>{{1, Letter::O}}));
    EXPECT_EQ(h.view.told, std::vector<std::string>{"Hint: O in row 1, column 2."});
    EXPECT_EQ(rowsOf(h.board()), "S.S|...");
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_FALSE(h.state().record.canUndo());
    EXPECT_TRUE(h.state().practice);
}

TEST(UndoRedo, TheHintIsSearchedOffTheWindowsThreadAndComesBackAsAStep)
{
    GameHarness h;
    h.load("S.S|...");
    bool searching = false;
    h.scheduler.onWait = [&] { searching = h.game.hinting(); };
    h.game.hint();
    EXPECT_TRUE(searching) << "the hint's search was under way during its wait";
    EXPECT_EQ(h.scheduler.works, 1);
    EXPECT_EQ(h.view.events, (std::vector<std::string>{"think", "hint 1 O", "tell Hint: O in row 1, column 2."}));
    EXPECT_FALSE(h.game.hinting());
}

TEST(UndoRedo, AHintAskedForAgainWhileItIsSearchedIsShownOnce)
{
    GameHarness h;
    h.load("S.S|...");
    h.scheduler.onWait = [&] { h.game.hint(); };
    h.game.hint();
    EXPECT_EQ(h.scheduler.works, 1);
    EXPECT_EQ(h.view.hints.size(), 1u);
}

// What may arrive while the hint's search runs, and what the game is left showing.
struct HintInterruption {
    const char* name;
    void (*arrive)(GameHarness&);
    bool hintShown; // the hint still shows once its search comes back
};

const HintInterruption kHintInterruptions[] = {
    {"a placement", [](GameHarness& h) { place(h, 5, Letter::S); }, false},
    {"an undo", [](GameHarness& h) { h.game.undo(); }, false},
    {"a redo", [](GameHarness& h) { h.game.redo(); }, false},
    {"a new game", [](GameHarness& h) { h.game.setUpBoard(2, 3); }, false},
    {"the end of the game", [](GameHarness& h) { h.game.endGame(); }, false},
    {"a choice of letter", [](GameHarness& h) { h.game.chooseLetter(Letter::O); }, true},
    {"a press on a filled square", [](GameHarness& h) { place(h, 0, Letter::O); }, true},
};

class HintInterrupted : public ::testing::TestWithParam<HintInterruption> {};

void PrintTo(const HintInterruption& arrival, std::ostream* out) { *out << arrival.name; }

// Between two people, with one placement to take back and one to play again, so that every
// interruption has something to do; the hint is O in the gap of row 1.
TEST_P(HintInterrupted, LeavesNoHintForAPositionGoneBy)
{
    GameHarness h;
    h.load("S.S|...");
    place(h, 3, Letter::O);
    place(h, 4, Letter::S);
    h.game.undo();
    h.view.clearRecords();
    bool arrived = false;
    h.scheduler.onWait = [&] {
        if (arrived || !h.game.hinting())
            return;
        arrived = true;
        GetParam().arrive(h);
    };
    h.game.hint();
    h.scheduler.onWait = nullptr;
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(h.game.hinting());
    EXPECT_TRUE(h.scheduler.idle());
    if (GetParam().hintShown) {
        EXPECT_EQ(h.view.hints, (std::vector<std::pair<int, Letter>>{{1, Letter::O}}));
        EXPECT_TRUE(h.state().practice);
    } else {
        EXPECT_TRUE(h.view.hints.empty());
        EXPECT_EQ(h.view.count("tell Hint"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, HintInterrupted, ::testing::ValuesIn(kHintInterruptions),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(UndoRedo, APauseHoldsTheHintUntilThePauseBoxCloses)
{
    GameHarness h;
    h.load("S.S|...");
    h.scheduler.onWait = [&] { h.game.hold(); };
    h.game.hint();
    h.scheduler.onWait = nullptr;
    EXPECT_TRUE(h.view.hints.empty()) << "nothing shows under the pause box";
    h.game.release();
    EXPECT_EQ(h.view.hints, (std::vector<std::pair<int, Letter>>{{1, Letter::O}}));
}

TEST(UndoRedo, NoHintForTheComputersSideOrOutsideAGame)
{
    GameHarness h;
    EXPECT_FALSE(h.game.canHint());
    h.load("S.S|...", 0, 0, Player::Two);
    h.playComputer(Level::High);
    EXPECT_FALSE(h.game.canHint());
    h.game.hint();
    EXPECT_TRUE(h.view.hints.empty());
    EXPECT_FALSE(h.state().practice);
}

TEST(UndoRedo, APracticeGameIsNotFiledAndItsBoxSaysWhy)
{
    GameHarness h;
    h.load("S.S|OO.", 0, 0);
    place(h, 1, Letter::S); // no line
    h.game.undo();
    place(h, 1, Letter::O); // a match, so Player 1 again
    place(h, 5, Letter::S); // the last square: the game ends
    ASSERT_TRUE(h.game.finished());
    ASSERT_FALSE(h.view.boxes.empty());
    // The practice line stands where the ranking line would: no "Sorry" before it.
    const std::string ending = "\r\n\r\n Practice game: moves were taken back or hinted, so it is not in the High "
                               "Score List.";
    const std::string& text = h.view.boxes[0].text;
    ASSERT_GT(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(text.find("didn't make the High Score List"), std::string::npos);
    const settings::RecordFile file = settings::RecordFile::open(h.store.path());
    EXPECT_EQ(file.read(8).keyText(), "") << "nothing filed";
    EXPECT_EQ(h.view.programEnds, 1);
    EXPECT_FALSE(h.game.canUndo()) << "the game has ended";
}

TEST(UndoRedo, WithPlayAgainTheEndLeavesOutTheClosingBoxAndReturnsBeforeAGame)
{
    GameHarness h;
    h.game.setPlayAgain(true);
    h.load("S.S", 0, 0);
    place(h, 1, Letter::O);
    ASSERT_TRUE(h.game.finished());
    EXPECT_EQ(h.view.count("box Game Over|"), 0);
    EXPECT_EQ(h.view.count("box Game Over!|"), 1);
    EXPECT_EQ(h.view.highScoresShown, 1);
    EXPECT_EQ(h.view.returnsBeforeGame, 1);
    EXPECT_EQ(h.view.programEnds, 0);
    const settings::RecordFile file = settings::RecordFile::open(h.store.path());
    EXPECT_NE(file.read(8).keyText(), "") << "a game played through is filed";

    // The next game starts afresh: not finished, no record, no practice.
    ASSERT_TRUE(h.game.setUpBoard(2, 2));
    EXPECT_FALSE(h.game.finished());
    EXPECT_FALSE(h.game.canUndo());
    place(h, 0, Letter::S);
    EXPECT_TRUE(h.game.canUndo());
}

// --- Random games: after every undo and redo the view and the position equal a fresh game -----

// What a game shows: the squares' letters, the lines drawn with their players, both captions,
// whose turn and the last-move mark, and the position itself.
struct Shown {
    std::string rows;
    std::map<int, Letter> squares;
    std::vector<std::pair<std::tuple<float, float, float, float>, Player>> lines;
    std::string caption1, caption2;
    Player turn = Player::One;
    int lastMove = -1;
    int score1 = 0, score2 = 0;
    bool operator==(const Shown&) const = default;
};

Shown shownBy(GameHarness& h)
{
    Shown s;
    s.rows = rowsOf(h.board());
    for (const auto& [index, letter] : h.view.shown)
        if (letter != Letter::None)
            s.squares[index] = letter;
    for (const FakeGameView::DrawnLine& l : h.view.lines)
        s.lines.push_back({{l.line.x1, l.line.y1, l.line.x2, l.line.y2}, l.player});
    s.caption1 = h.view.captions[Player::One];
    s.caption2 = h.view.captions[Player::Two];
    s.turn = h.view.turns.empty() ? Player::One : h.view.turns.back();
    s.lastMove = h.view.lastMove;
    s.score1 = h.state().position.score(Player::One);
    s.score2 = h.state().position.score(Player::Two);
    return s;
}

// The record's placements up to its place, pressed one by one in a new two-player game.
Shown freshReplayOf(const GameHarness& played, int rows, int cols)
{
    GameHarness fresh;
    fresh.game.setUpBoard(rows, cols);
    const GameRecord& record = played.state().record;
    for (int i = 0; i < record.place(); ++i) {
        const PlacedMove& m = record.placements()[static_cast<std::size_t>(i)];
        EXPECT_EQ(fresh.state().position.toMove(), m.player);
        fresh.game.pressSquare(m.move.square, m.move.letter);
    }
    return shownBy(fresh);
}

struct RandomGame {
    const char* name;
    bool againstComputer;
    Level level;
    unsigned seed;
};

void PrintTo(const RandomGame& c, std::ostream* out) { *out << c.name; }

class UndoRedoRandomGames : public ::testing::TestWithParam<RandomGame> {};

TEST_P(UndoRedoRandomGames, EveryStepShowsWhatAFreshReplayShows)
{
    const RandomGame& c = GetParam();
    constexpr int rows = 6, cols = 8;
    GameHarness h;
    h.random = ScriptedRandom({}, c.seed);
    h.game.setTwoPlayers(!c.againstComputer);
    h.game.setLevel(c.level);
    h.game.setUpBoard(rows, cols);
    std::mt19937 dice(c.seed);
    ScriptedRandom personRandom({}, c.seed + 7);
    ComputerSide personSide{test::kTestBudget, 1}; // the person's placements, and both sides' between two people
    int steps = 0;
    while (!h.game.finished()) {
        const TurnChoice choice = personSide.chooseMove(h.state().position, c.level, personRandom);
        h.game.pressSquare(choice.move.square, choice.move.letter);
        if (h.game.finished() || dice() % 2 != 0)
            continue;
        for (int presses = 1 + static_cast<int>(dice() % 5); presses > 0 && !h.game.finished(); --presses) {
            if (dice() % 3 != 0) {
                if (!h.game.canUndo())
                    continue;
                h.game.undo();
            } else {
                if (!h.game.canRedo())
                    continue;
                h.game.redo();
            }
            ++steps;
            if (h.game.finished())
                break;
            ASSERT_EQ(shownBy(h), freshReplayOf(h, rows, cols)) << "after step " << steps;
            if (c.againstComputer) {
                ASSERT_TRUE(h.state().position.toMove() == Player::One || h.state().record.place() == 0);
            }
        }
    }
    EXPECT_GT(steps, 3);
    EXPECT_TRUE(h.state().practice);
    EXPECT_EQ(h.view.programEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModesAllLevels, UndoRedoRandomGames,
                         ::testing::Values(RandomGame{"TwoPeopleHigh", false, Level::High, 11},
                                           RandomGame{"TwoPeopleMedium", false, Level::Medium, 12},
                                           RandomGame{"TwoPeopleLow", false, Level::Low, 13},
                                           RandomGame{"TwoPeopleExpert", false, Level::Expert, 14},
                                           RandomGame{"AgainstHigh", true, Level::High, 15},
                                           RandomGame{"AgainstMedium", true, Level::Medium, 16},
                                           RandomGame{"AgainstLow", true, Level::Low, 17},
                                           RandomGame{"AgainstExpert", true, Level::Expert, 18}),
                         [](const ::testing::TestParamInfo<RandomGame>& info) { return std::string(info.param.name); });

} // namespace
