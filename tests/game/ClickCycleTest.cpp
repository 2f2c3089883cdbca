// The click cycle: letters, placements, the turn, the computer's announced and blinking moves.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/ErrorCode.h"
#include "GameHarness.h"
#include "support/CaseNames.h"

using namespace avix;
using namespace avix::test;

namespace {


std::vector<std::string> eventsFrom(const FakeGameView& view, const std::string& first)
{
    auto it = std::find(view.events.begin(), view.events.end(), first);
    return {it, view.events.end()};
}

TEST(ClickCycle, SetsUpAnEmptyBoardWithPlayerOneToMove)
{
    GameHarness h;
    h.load("...");
    h.game.chooseLetter(Letter::S);
    h.view.clearRecords();
    ASSERT_TRUE(h.game.setUpBoard(7, 11));
    EXPECT_EQ(h.board().emptySquares(), 77);
    EXPECT_EQ(h.state().currentLetter, Letter::None);
    EXPECT_EQ(h.state().player1Name, "AB");
    EXPECT_EQ(h.state().player2Name, "CD");
    EXPECT_EQ(h.view.events, (std::vector<std::string>{"caption 1 AB:", "caption 2 CD:", "turn 1"}));
    EXPECT_TRUE(h.game.inProgress());
    EXPECT_FALSE(h.game.setUpBoard(0, 11)) << "a window too small for one row";
    EXPECT_EQ(h.board().squares(), 77);
}

TEST(ClickCycle, AsksForALetterWhenNoneIsChosen)
{
    GameHarness h;
    h.load("...");
    h.press(0, true);
    ASSERT_EQ(h.view.boxes.size(), 1u);
    EXPECT_EQ(h.view.boxes[0].text, "You must select a letter to use. 'S' or 'O'");
    EXPECT_EQ(h.view.boxes[0].title, "Please select a letter");
    EXPECT_EQ(h.view.boxes[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(rowsOf(h.board()), "...");
}

TEST(ClickCycle, PlacementResetsThePointerAndNeedsAFreshLetter)
{
    GameHarness h;
    h.load("...");
    h.game.chooseLetter(Letter::S);
    h.press(0, true);
    EXPECT_EQ(h.view.events, (std::vector<std::string>{"pointer S", "showSquare 0 S", "turn 2", "pointer -"}));
    EXPECT_EQ(h.state().currentLetter, Letter::None);
    h.press(1, true);
    EXPECT_EQ(h.view.boxes.size(), 1u);
    EXPECT_EQ(rowsOf(h.board()), "S..");
}

TEST(ClickCycle, IgnoresAnOccupiedSquareAndKeepsTheLetter)
{
    GameHarness h;
    h.load("S..");
    h.game.chooseLetter(Letter::O);
    h.press(0, true);
    EXPECT_EQ(h.view.events, (std::vector<std::string>{"pointer O"}));
    EXPECT_EQ(h.state().currentLetter, Letter::O);
    h.press(1, true);
    EXPECT_EQ(rowsOf(h.board()), "SO.");
}

TEST(ClickCycle, MouseButtonsChooseTheLetter)
{
    GameHarness h;
    h.load("....");
    h.game.setMouseButtons(true);
    h.game.chooseLetter(Letter::S);
    ASSERT_EQ(h.view.boxes.size(), 1u);
    EXPECT_EQ(h.view.boxes[0].title, "Mouse Buttons ON");
    EXPECT_EQ(h.view.boxes[0].style, MessageStyle::Information);
    EXPECT_EQ(h.view.boxes[0].text,
              "Use the Mouse buttons as follows:\r\n\r\n LEFT click   = S\r\n\r\nRIGHT click = O\r\n\r\n"
              "Click 'Use Mouse Buttons' on the 'Options' menu\r\nto go back to using the letter buttons on the form");
    EXPECT_EQ(h.state().currentLetter, Letter::None);
    h.press(0, true);
    h.press(1, false);
    EXPECT_EQ(rowsOf(h.board()), "SO..");
}

TEST(ClickCycle, ScoringPlacementKeepsTheTurn)
{
    GameHarness h;
    h.load("S.S..");
    h.game.chooseLetter(Letter::O);
    h.press(1, true);
    EXPECT_TRUE(h.view.turns.empty());
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.state().position.score(Player::One), 1);
    EXPECT_EQ(h.view.captions[Player::One], "AB:\r\n 1");
    h.game.chooseLetter(Letter::S);
    h.press(4, true);
    EXPECT_EQ(h.view.turns, std::vector<Player>{Player::Two});
}

TEST(ClickCycle, IgnoresPressesOffTheBoardOrOutsideAGame)
{
    GameHarness h;
    h.game.setMouseButtons(true);
    h.press(0, true);
    EXPECT_TRUE(h.view.events.empty()) << "no board set up yet";
    h.load("...|...");
    for (int index : {-1, 6, 1 << 30})
        h.press(index, true);
    EXPECT_TRUE(h.view.events.empty());
}

TEST(ClickCycle, TimedAnnouncementNamesRowAndColumn)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWaitWindowTime(2.0f);
    h.press(0, true);
    ASSERT_EQ(h.view.moveMessages.size(), 1u);
    EXPECT_EQ(h.view.moveMessages[0].first, "My Move is Down: 3\r\n                 Across: 5\r\nClick me to pause");
    EXPECT_FLOAT_EQ(h.view.moveMessages[0].second, 2.0f);
    const auto after = eventsFrom(h.view, "moveMessage " + h.view.moveMessages[0].first);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[1], "wait 400") << "the letter stays with its announcement for a whole phase";
    EXPECT_TRUE(h.view.boxes.empty());
    EXPECT_EQ(rowsOf(h.board()), "S.....|......|....S.|......");
}

TEST(ClickCycle, WatchAnnouncementWaitsInABox)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWatchComputer(true);
    h.press(0, true);
    ASSERT_EQ(h.view.boxes.size(), 1u);
    EXPECT_EQ(h.view.boxes[0].text, "  I am placing an: 'S'\r\n           in square: 17\r\n\r\n   which is Down: 3\r\n"
                                    "             Across: 5\r\n\r\n This is 0 matches in a row!");
    EXPECT_EQ(h.view.boxes[0].title, "");
    EXPECT_EQ(h.view.boxes[0].style, MessageStyle::Plain);
    EXPECT_TRUE(h.view.moveMessages.empty());
}

// What a player sees: the letter with its announcement for one phase, then off, on, off, on,
// off, each for one phase, and the letter as the turn passes: six phases of the wait time x 200.
TEST(ClickCycle, ShowsTheLetterWithItsAnnouncementThenBlinksForSixPhases)
{
    for (const auto& [wait, phase] : {std::pair{2.0f, 400}, {1.0f, 200}, {0.5f, 100}, {1e9f, 13107}}) {
        GameHarness h;
        scriptComputerOnSquare16(h);
        h.game.setWaitWindowTime(wait);
        h.press(0, true);
        const std::string w = "wait " + std::to_string(phase), on = "showSquare 16 S", off = "showSquare 16 -";
        const std::vector<std::string> seen{on, "announced", w, off, w, on, w, off, w, on, w, off, w, on, "turn 1"};
        auto after = eventsFrom(h.view, on);
        for (std::string& e : after)
            if (e.rfind("moveMessage", 0) == 0)
                e = "announced";
        ASSERT_GE(after.size(), seen.size()) << wait;
        EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + static_cast<long>(seen.size())), seen) << wait;
        EXPECT_EQ(h.scheduler.waits, std::vector<int>(6, phase)) << wait;
    }
}

// At a wait time of 0 (or below) the letter is announced and played with no blink and no wait
// beyond one turn of the event loop.
TEST(ClickCycle, NoBlinkAtWaitTimeZero)
{
    for (const float wait : {0.0f, -5.0f}) {
        GameHarness h;
        scriptComputerOnSquare16(h);
        h.game.setWaitWindowTime(wait);
        h.press(0, true);
        EXPECT_EQ(h.view.count("showSquare 16 -"), 0) << wait;
        EXPECT_EQ(h.view.count("showSquare 16 S"), 1) << wait;
        EXPECT_EQ(h.scheduler.waits, std::vector<int>{0}) << wait;
        EXPECT_EQ(h.view.moveMessages.size(), 1u) << wait;
        EXPECT_EQ(h.view.count("closeMoveMessage"), 0) << "at wait 0 the move window keeps showing the move";
        EXPECT_EQ(h.board().at(16), Letter::S);
    }
}

TEST(ClickCycle, DiscardsClockDependentDrawsBeforeEachComputerChoice)
{
    struct Case {
        int seconds;
        float r;
        int discards; // Int(r x seconds) + 1
    };
    for (const Case& c : {Case{0, 0.9f, 1}, {30, 0.5f, 16}, {59, 0.99f, 59}}) {
        GameHarness h;
        h.load(kEmpty4x6);
        h.playComputer(Level::Low);
        h.game.setMouseButtons(true);
        h.clock.secondsNow = c.seconds;
        h.random.push({c.r});
        h.random.pushRepeated(0.0f, c.discards);
        h.random.push({15.5f / 23.0f, 0.9f, 0.7f});
        h.press(0, true);
        EXPECT_EQ(h.board().at(16), Letter::S) << c.seconds;
        EXPECT_EQ(h.random.draws(), 1 + c.discards + 3) << c.seconds;
    }
}

class ComputerTurns : public ::testing::TestWithParam<bool> {};

TEST_P(ComputerTurns, ComputerPlaysOnWhileItScores)
{
    GameHarness h(GetParam());
    h.load("S.S....");
    h.playComputer(Level::High);
    h.game.setWatchComputer(true);
    h.game.setMouseButtons(true);
    h.press(6, false); // an O with no line: the computer's turn
    ASSERT_EQ(h.view.boxes.size(), 2u);
    EXPECT_NE(h.view.boxes[0].text.find("I am placing an: 'O'\r\n           in square: 2\r\n"), std::string::npos);
    EXPECT_TRUE(h.view.boxes[0].text.ends_with(" This is 0 matches in a row!"));
    EXPECT_TRUE(h.view.boxes[1].text.ends_with(" This is 1 matches in a row!"));
    EXPECT_EQ(h.state().position.score(Player::Two), 1);
    EXPECT_EQ(h.view.turns, (std::vector<Player>{Player::Two, Player::One}));
    EXPECT_EQ(h.board().emptySquares(), 2);
    EXPECT_FALSE(h.game.computerMoving());
}

TEST_P(ComputerTurns, IgnoresPressesWhileTheComputerMoves)
{
    GameHarness h(GetParam());
    scriptComputerOnSquare16(h);
    bool sawComputerMoving = false;
    h.scheduler.onWait = [&] {
        sawComputerMoving |= h.game.computerMoving();
        h.press(5, true);
    };
    h.press(0, true);
    EXPECT_TRUE(sawComputerMoving);
    EXPECT_EQ(h.board().emptySquares(), 22) << "the person's S and the computer's, nothing nested";
    EXPECT_EQ(h.board().at(5), Letter::None);
}

// The S button clicked during every wait of the computer's turn (after its announcement and during
// its blink): the click is ignored, and the O the computer placed between the two S's scores.
TEST_P(ComputerTurns, LetterButtonsAreIgnoredWhileTheComputerMoves)
{
    GameHarness h(GetParam());
    h.load("S.S.|....|....");
    h.playComputer(Level::High);
    h.game.chooseLetter(Letter::S);
    h.scheduler.onWait = [&] { h.game.chooseLetter(Letter::S); };
    h.press(11, true); // an S with no line: the computer's turn
    EXPECT_EQ(h.board().at(1), Letter::O);
    EXPECT_EQ(h.state().position.score(Player::Two), 1);
    ASSERT_FALSE(h.view.lines.empty());
    EXPECT_EQ(h.view.lines[0].player, Player::Two);
    EXPECT_EQ(h.view.count("pointer S"), 1) << "only the person's own click shows the S pointer";
    EXPECT_EQ(h.state().position.toMove(), Player::One);
}

INSTANTIATE_TEST_SUITE_P(SoundDraws, ComputerTurns, ::testing::Bool(),
                         [](const auto& info) { return withOrWithout(info.param, "SoundDraws"); });

TEST(ClickCycle, FillingTheLastSquareEndsTheGameWhateverTheResult)
{
    struct Case {
        const char* board;
        int index;
        bool left;
        bool twoPlayers;
    };
    for (const Case& c :
         {Case{"S.S", 1, false, true}, {"SS.", 2, true, true}, {"S.S", 1, false, false}, {"SS.", 2, true, false}}) {
        GameHarness h;
        h.load(c.board);
        h.game.setTwoPlayers(c.twoPlayers);
        h.game.setMouseButtons(true);
        h.press(c.index, c.left);
        EXPECT_TRUE(h.game.finished()) << c.board;
        EXPECT_EQ(h.view.programEnds, 1);
        EXPECT_EQ(h.view.count("turn"), 0) << "no turn is passed after the last placement";
        EXPECT_EQ(h.view.count("pointer"), 0);
        EXPECT_EQ(h.view.count("think"), 0) << "no computer move is searched on a full board";
        EXPECT_EQ(h.view.events.back(), "endProgram");
    }
}

TEST(ClickCycle, ComputersLastPlacementEndsTheGame)
{
    GameHarness h;
    h.load("SOS..");
    h.playComputer(Level::High);
    h.game.setMouseButtons(true);
    h.press(4, false);
    EXPECT_EQ(h.board().emptySquares(), 0);
    EXPECT_EQ(h.view.programEnds, 1);
    EXPECT_EQ(h.view.moveMessages.size(), 1u);
    EXPECT_EQ(h.view.turns, std::vector<Player>{Player::Two});
    EXPECT_EQ(h.view.events.back(), "endProgram");
}

TEST(ClickCycle, CloseDuringAWaitStopsTheCycle)
{
    // Wait 1 is the search's, 2 follows the announcement, 3 to 7 follow the blink's phases.
    for (int closeAt = 1; closeAt <= 7; ++closeAt) {
        GameHarness h;
        scriptComputerOnSquare16(h);
        h.game.setWaitWindowTime(1.0f);
        int waits = 0;
        h.scheduler.onWait = [&] {
            if (++waits == closeAt)
                h.game.endGame();
        };
        h.press(0, true);
        EXPECT_EQ(h.view.programEnds, 1) << closeAt;
        EXPECT_EQ(h.view.events.back(), "endProgram") << "nothing after the end, closing at wait " << closeAt;
        EXPECT_EQ(waits, closeAt);
        EXPECT_EQ(h.view.count("turn"), 1) << "only the person's turn was passed";
    }
}

TEST(ClickCycle, CloseDuringTheWatchBoxStopsTheCycle)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWatchComputer(true);
    h.view.onMessageBox = [&](const FakeGameView::Box& box) {
        if (box.title.empty())
            h.game.endGame();
    };
    h.press(0, true);
    EXPECT_EQ(h.view.programEnds, 1);
    EXPECT_EQ(h.scheduler.waits, std::vector<int>{}) << "no blink after the end";
    EXPECT_EQ(h.view.events.back(), "endProgram");
}

TEST(ClickCycle, FailureReachesThePlayerAndPlayGoesOn)
{
    struct FailingView : FakeGameView {
        int failures = 1;
        void showPlacement(const Placement& placement) override
        {
            if (failures-- > 0)
                throw std::runtime_error("no picture");
            FakeGameView::showPlacement(placement);
        }
    };
    TempFolder folder;
    settings::SettingsStore store(folder.path(), [](const std::string&) {});
    FailingView view;
    ScriptedRandom random;
    FakeClock clock;
    FakeScheduler scheduler;
    Game game(view, random, clock, scheduler);
    game.setUpBoard(1, 4);
    game.setMouseButtons(true);
    game.pressSquare(0, Letter::S);
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].text, unexpectedErrorText(1001, "no picture"));
    EXPECT_EQ(view.boxes[0].text,
              " 1001: no picture\r\n\r\nError\r\n\r\nPlease report this problem. Continuing program execution...");
    EXPECT_EQ(view.boxes[0].style, MessageStyle::Plain);
    game.pressSquare(1, Letter::O);
    EXPECT_EQ(game.position().at(1), Letter::O);
    EXPECT_EQ(unexpectedErrorText(1003, "bad timer", false),
              " 1003: bad timer\r\n\r\nError\r\n\r\nPlease report this problem");
}

TEST(ClickCycle, MenuItemsSwitchThePlayerAndWatchModes)
{
    GameHarness h;
    h.game.switchPlayerMode();
    EXPECT_FALSE(h.state().twoPlayers);
    h.game.switchWatchComputer();
    EXPECT_TRUE(h.state().watchComputer);
    h.game.switchPlayerMode();
    h.game.switchWatchComputer();
    EXPECT_TRUE(h.state().twoPlayers);
    EXPECT_FALSE(h.state().watchComputer);
}

} // namespace
