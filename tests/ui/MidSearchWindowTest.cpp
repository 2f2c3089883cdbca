// Whatever a person does while the computer thinks lands in the real window while its search is
// still running, or after it has finished but before its result has come back: a close ends the
// game once with the score as it stood and tells the search to stop; Escape, Space and a press let
// the turn end as it would; Undo takes it back; a new game never receives the old search's move.
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "support/GatedComputer.h"
#include "support/HangGuard.h"
#include "support/ManualScheduler.h"

namespace avix::test {
namespace {

// The person's S on square 5 makes no line; the computer then completes S-O-S with an O on
// square 1 and places once more.
constexpr const char* kStart = "S.S.|....|....";
constexpr int kPersonSquare = 5;

enum class Arrival { Nothing, Close, CtrlQ, Escape, Space, Square, Undo, Redo, Hint, StartAgain, NewGame };
enum class Moment { Searching, ResultWaiting };

const char* nameOf(Arrival what)
{
    switch (what) {
    case Arrival::Nothing: return "nothing";
    case Arrival::Close: return "close";
    case Arrival::CtrlQ: return "Ctrl+Q";
    case Arrival::Escape: return "Escape";
    case Arrival::Space: return "Space";
    case Arrival::Square: return "a square";
    case Arrival::Undo: return "Ctrl+Z";
    case Arrival::Redo: return "Ctrl+Shift+Z";
    case Arrival::Hint: return "Ctrl+H";
    case Arrival::StartAgain: return "Start";
    case Arrival::NewGame: return "a new game";
    }
    return "?";
}

class MidSearchWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        copyPictures();
        schedulerInUse = &manual;
        open();
        window->setAskBeforePractice(false); // the practice question has tests of its own
        window->game().setComputerPlayer(gated);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        windows.yesNoAnswer = true; // "End this game now?"
    }
    // The window and its game go before the scheduler and the computer they use; a search still
    // at the gate is let through first.
    void TearDown() override
    {
        gated.open();
        window.reset();
    }

    void startAgainstTheComputer()
    {
        startGame(false);
        ASSERT_TRUE(manual.runAll());
        Game& game = window->game();
        game.setUpGame(Position(boardFrom(kStart)));
        game.setWaitWindowTime(1);
        game.setMouseButtons(true);
        game.setLevel(Level::High);
        windows.boxes.clear();
    }
    QWidget* focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : window.get(); }

    void arrive(Arrival what)
    {
        switch (what) {
        case Arrival::Nothing: break;
        case Arrival::Close: window->close(); break;
        case Arrival::CtrlQ: QTest::keyClick(focused(), Qt::Key_Q, Qt::ControlModifier); break;
        case Arrival::Escape: QTest::keyClick(focused(), Qt::Key_Escape); break;
        case Arrival::Space: QTest::keyClick(boardWidget(), Qt::Key_Space); break;
        case Arrival::Square: pressSquare(10); break;
        case Arrival::Undo: QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier); break;
        case Arrival::Redo: QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
        case Arrival::Hint: QTest::keyClick(focused(), Qt::Key_H, Qt::ControlModifier); break;
        case Arrival::StartAgain: menuItem("mnuRestart")->trigger(); break;
        case Arrival::NewGame:
            menuItem("mnuRestart")->trigger(); // ends this game
            startGame(true);                   // and sets up the next, two people this time
            break;
        }
    }

    // The person's S; `what` arrives while the computer's first search runs or once it has
    // finished; then everything runs to its end.
    void play(Arrival what, Moment when)
    {
        // Start during a game ends it only when another game is to follow.
        window->setPlayAgain(what == Arrival::StartAgain || what == Arrival::NewGame);
        startAgainstTheComputer();
        const int startedBefore = gated.started();
        pressSquare(kPersonSquare);
        ASSERT_TRUE(gated.waitStarted(startedBefore + 1));
        ASSERT_TRUE(window->game().thinking());
        if (when == Moment::ResultWaiting) {
            gated.open();
            ASSERT_TRUE(manual.waitForSearches());
            ASSERT_EQ(manual.undelivered(), 1) << "the result waits to come back";
        }
        arrive(what);
        // A search the game no longer wants must end by itself, told to stop; one it still
        // wants goes on once the gate opens.
        if (!window->game().thinking()) {
            ASSERT_TRUE(manual.waitForSearches(std::chrono::seconds(5))) << nameOf(what) << ": a dropped search is told to stop";
        }
        gated.open();
        ASSERT_TRUE(manual.runAll()) << "every search ends";
    }

    int resultBoxes() { return windows.countTitled("Game Over!") + windows.countTitled("Board in full!"); }
    std::string rows() { return rowsOf(window->game().position().board()); }

    GatedComputer gated;    // gone after the scheduler, which waits for the searches in it
    ManualScheduler manual; // made before the window and gone after it
};

struct MidSearchCase {
    Arrival what;
    Moment when;
};

class MidSearchArrival : public MidSearchWindowTest, public ::testing::WithParamInterface<MidSearchCase> {};

TEST_P(MidSearchArrival, LeavesTheGameWholeAndNothingPending)
{
    const auto [what, when] = GetParam();
    play(Arrival::Nothing, when);
    const std::string alone = rows();
    ASSERT_EQ(window->game().position().score(Player::Two), 1) << "the computer's O on square 1 scores";
    ASSERT_EQ(window->game().stage(), Game::Stage::PersonToMove);
    window.reset();
    open();
    window->setAskBeforePractice(false);
    window->game().setComputerPlayer(gated);
    gated.close();
    const int stoppedBefore = gated.stopped();
    windows.boxes.clear();
    windows.endProgramCalls = 0;

    play(what, when);
    const Game& game = window->game();
    EXPECT_FALSE(game.thinking());
    EXPECT_FALSE(game.hinting());
    EXPECT_TRUE(manual.idle());
    const bool searching = when == Moment::Searching;
    switch (what) {
    case Arrival::Close:
    case Arrival::CtrlQ:
        EXPECT_EQ(resultBoxes(), 1) << "the game ends once";
        EXPECT_EQ(windows.endProgramCalls, 1);
        EXPECT_EQ(rows(), "S.S.|.S..|....") << "with the score as it stood: the computer placed nothing";
        EXPECT_EQ(gated.stopped() - stoppedBefore, searching ? 1 : 0) << "the running search is told to stop";
        break;
    case Arrival::StartAgain:
    case Arrival::NewGame:
        EXPECT_EQ(resultBoxes(), 1) << "the game ends once";
        EXPECT_EQ(windows.endProgramCalls, 0) << "and the window returns for the next";
        EXPECT_EQ(gated.stopped() - stoppedBefore, searching ? 1 : 0) << "the running search is told to stop";
        if (what == Arrival::NewGame) {
            EXPECT_TRUE(window->gameInProgress());
            EXPECT_EQ(game.position().emptyCount(), game.position().squares()) << "the old move never lands";
        } else {
            EXPECT_FALSE(window->gameInProgress());
        }
        break;
    case Arrival::Undo:
        EXPECT_EQ(rows(), kStart) << "the person's S and the computer's answer taken back";
        EXPECT_EQ(game.position().toMove(), Player::One);
        EXPECT_TRUE(menuItem("mnuRedo")->isEnabled());
        break;
    default:
        EXPECT_EQ(resultBoxes(), 0);
        EXPECT_EQ(rows(), alone) << "the turn ends as it would have";
        EXPECT_EQ(game.stage(), Game::Stage::PersonToMove);
        EXPECT_EQ(windows.countTitled("Play is Paused"), what == Arrival::Space ? 1 : 0);
        EXPECT_LT(boardWidget()->hintSquare(), 0) << "no hint while the computer moves";
        EXPECT_FALSE(game.state().practice);
        break;
    }
}

std::vector<MidSearchCase> allCases()
{
    std::vector<MidSearchCase> cases;
    for (Moment when : {Moment::Searching, Moment::ResultWaiting})
        for (Arrival what : {Arrival::Close, Arrival::CtrlQ, Arrival::Escape, Arrival::Space, Arrival::Square,
                             Arrival::Undo, Arrival::Redo, Arrival::Hint, Arrival::StartAgain, Arrival::NewGame})
            cases.push_back({what, when});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Arrivals, MidSearchArrival, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return caseName(std::string(nameOf(info.param.what))
                    + (info.param.when == Moment::Searching ? " while searching" : " with the result waiting"));
});

// A search called off before its thread began never asks the computer anything.
TEST_F(MidSearchWindowTest, ASearchCalledOffBeforeItBeginsNeverAsksTheComputer)
{
    startAgainstTheComputer();
    const int startedBefore = gated.started();
    manual.holdStarts(true);
    pressSquare(kPersonSquare);
    ASSERT_TRUE(window->game().thinking());
    window->close();
    manual.holdStarts(false);
    ASSERT_TRUE(manual.waitForSearches());
    EXPECT_EQ(gated.started(), startedBefore);
    ASSERT_TRUE(manual.runAll());
    EXPECT_EQ(resultBoxes(), 1);
    EXPECT_EQ(rows(), "S.S.|.S..|....");
}

// A computer side that never hears the stop does not keep its game: the window and the game go at
// once, and the search ends in its own time with nothing of theirs.
TEST_F(MidSearchWindowTest, AGameGoesWithoutWaitingForASearchThatDoesNotStop)
{
    startAgainstTheComputer();
    const int startedBefore = gated.started();
    gated.ignoreStop(true);
    pressSquare(kPersonSquare);
    ASSERT_TRUE(gated.waitStarted(startedBefore + 1));
    {
        const HangGuard guard("a window closed while its search does not stop", std::chrono::seconds(20));
        window.reset();
    }
    EXPECT_TRUE(manual.searchRunning()) << "the search was not waited for";
    gated.open();
    EXPECT_TRUE(manual.waitForSearches());
}

// The hint's search, still running, is told to stop by whatever makes it stale, and its result
// never shows.
TEST_F(MidSearchWindowTest, AHintSearchMadeStaleIsToldToStopAndNeverShows)
{
    for (Arrival what : {Arrival::Square, Arrival::Close}) {
        window.reset();
        open();
        window->setAskBeforePractice(false);
        window->game().setComputerPlayer(gated);
        gated.close();
        const int stoppedBefore = gated.stopped(), startedBefore = gated.started();
        startGame(true);
        ASSERT_TRUE(manual.runAll());
        window->game().setMouseButtons(true);
        QTest::keyClick(focused(), Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(gated.waitStarted(startedBefore + 1)) << nameOf(what);
        ASSERT_TRUE(window->game().hinting());
        arrive(what);
        ASSERT_TRUE(manual.waitForSearches()) << nameOf(what) << ": the hint's search stops without the gate";
        EXPECT_EQ(gated.stopped() - stoppedBefore, 1) << nameOf(what);
        gated.open();
        ASSERT_TRUE(manual.runAll());
        EXPECT_LT(boardWidget()->hintSquare(), 0) << nameOf(what);
        EXPECT_FALSE(window->game().state().practice) << nameOf(what);
        EXPECT_FALSE(window->game().hinting());
    }
}

} // namespace
} // namespace avix::test
