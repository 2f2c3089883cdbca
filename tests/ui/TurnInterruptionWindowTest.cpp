// Whatever a person does while the computer plays its turn - closes the window, presses Ctrl+Q,
// Escape, Space or a square - arrives between two of the turn's steps. At every one of them the
// game stays whole: a close ends it once with the score as it stood, the rest leave the turn to
// end as it would have, and nothing is left pending. The same arrives while the hint is searched,
// and then also Undo and Start: no hint shows for a position gone by.
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "MainWindowFixture.h"
#include "support/CaseNames.h"

namespace avix::test {
namespace {

// The person's S on square 11 (row 2, column 1) makes no line; level 1 then takes the two gaps
// of the first row, each an O that scores, and places once more without a line.
constexpr const char* kTurn = "S.S.S......|...........|...........|...........|...........|...........|...........";
constexpr int kPersonSquare = 11;

enum class Interruption { Nothing, Close, CtrlQ, Escape, Space, Square, Undo };

const char* nameOf(Interruption what)
{
    switch (what) {
    case Interruption::Nothing: return "nothing";
    case Interruption::Close: return "close";
    case Interruption::CtrlQ: return "Ctrl+Q";
    case Interruption::Escape: return "Escape";
    case Interruption::Space: return "Space";
    case Interruption::Square: return "a square";
    case Interruption::Undo: return "Ctrl+Z";
    }
    return "?";
}

struct Outcome {
    std::string rows;
    int score2 = 0;
    int scoreWhenInterrupted = -1; // the computer's score as the interruption arrived
    int steps = 0;                 // the waits and searches the turn ran through
    int endings = 0;               // the end of the game, counted by its last box
    int resultBoxes = 0, pauseBoxes = 0, programEnds = 0;
    Game::Stage stage = Game::Stage::NoGame;
    bool thinking = false, schedulerIdle = false;
};

class TurnInterruptionWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { copyPictures(); }

    void interrupt(Interruption what)
    {
        switch (what) {
        case Interruption::Nothing: break;
        case Interruption::Close: window->close(); break;
        case Interruption::CtrlQ: QTest::keyClick(focused(), Qt::Key_Q, Qt::ControlModifier); break;
        case Interruption::Escape: QTest::keyClick(focused(), Qt::Key_Escape); break;
        case Interruption::Space: QTest::keyClick(boardWidget(), Qt::Key_Space); break;
        case Interruption::Square:
            QTest::mouseClick(boardWidget(), Qt::LeftButton, {}, boardWidget()->squareRect(70).center());
            break;
        case Interruption::Undo: QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier); break;
        }
    }
    QWidget* focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : window.get(); }

    // A fresh window and game against level 1 on the turn's board, the wait time 2 s, mouse buttons.
    void openOnTurn()
    {
        window.reset();
        windows.boxes.clear();
        windows.endProgramCalls = 0;
        random = LcgRandom();
        open();
        window->setAskBeforePractice(false); // the practice question has tests of its own
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        resizeOuter(4500, 4000);
        startGame(false);
        Game& game = window->game();
        game.setUpGame(Position(boardFrom(kTurn)));
        game.setWaitWindowTime(2);
        game.setMouseButtons(true);
    }

    // A fresh window and game against level 1; `what` arrives at the turn's step number `at`.
    Outcome play(Interruption what, int at)
    {
        openOnTurn();
        Game& game = window->game();
        Outcome outcome;
        scheduler.onWait = [&] {
            if (++outcome.steps != at)
                return;
            outcome.scoreWhenInterrupted = game.position().score(Player::Two);
            interrupt(what);
        };
        pressSquare(kPersonSquare);
        scheduler.onWait = nullptr;

        outcome.rows = rowsOf(game.position().board());
        outcome.score2 = game.position().score(Player::Two);
        outcome.endings = windows.countTitled("Game Over");
        outcome.resultBoxes = windows.countTitled("Game Over!") + windows.countTitled("Board in full!");
        outcome.pauseBoxes = windows.countTitled("Play is Paused");
        outcome.programEnds = windows.endProgramCalls;
        outcome.stage = game.stage();
        outcome.thinking = game.thinking();
        outcome.schedulerIdle = scheduler.idle();
        return outcome;
    }
};

// Each interruption of the turn is a case of its own, so that the cases run side by side.
class TurnStepInterruption : public TurnInterruptionWindowTest,
                             public ::testing::WithParamInterface<Interruption> {};

TEST_P(TurnStepInterruption, EveryStepOfAComputerTurnSurvivesIt)
{
    const Outcome alone = play(Interruption::Nothing, 0);
    ASSERT_GE(alone.score2, 2) << "the turn should hold two matches";
    ASSERT_GE(alone.steps, 3 * 7) << "three placements: each a search and the blink's six phases";
    ASSERT_EQ(alone.stage, Game::Stage::PersonToMove);
    ASSERT_EQ(alone.endings, 0);

    const Interruption what = GetParam();
    for (int at = 1; at <= alone.steps; ++at) {
        const Outcome got = play(what, at);
        const std::string where = std::string(nameOf(what)) + " at step " + std::to_string(at);
        EXPECT_FALSE(got.thinking) << where;
        EXPECT_TRUE(got.schedulerIdle) << where;
        if (what == Interruption::Close || what == Interruption::CtrlQ) {
            EXPECT_EQ(got.endings, 1) << where;
            EXPECT_EQ(got.resultBoxes, 1) << where;
            EXPECT_EQ(got.programEnds, 1) << where;
            EXPECT_EQ(got.stage, Game::Stage::Over) << where;
            EXPECT_EQ(got.score2, got.scoreWhenInterrupted) << where << ": the score as it stood";
            EXPECT_EQ(got.steps, at) << where << ": no step after the end";
        } else {
            EXPECT_EQ(got.endings, 0) << where;
            EXPECT_EQ(got.programEnds, 0) << where;
            EXPECT_EQ(got.stage, Game::Stage::PersonToMove) << where;
            EXPECT_EQ(got.rows, alone.rows) << where;
            EXPECT_EQ(got.score2, alone.score2) << where;
            EXPECT_EQ(got.pauseBoxes, what == Interruption::Space ? 1 : 0) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interruptions, TurnStepInterruption,
                         ::testing::Values(Interruption::Close, Interruption::CtrlQ, Interruption::Escape,
                                           Interruption::Space, Interruption::Square),
                         [](const auto& info) { return caseName(nameOf(info.param)); });

// Ctrl+H asks for the hint; each interruption arrives while its search runs. A close ends the game
// once and shows no hint; a placement or an undo drops it; Escape and Space leave it to show.
TEST_F(TurnInterruptionWindowTest, AHintStillSearchedSurvivesEveryInterruption)
{
    for (Interruption what : {Interruption::Nothing, Interruption::Close, Interruption::CtrlQ, Interruption::Escape,
                              Interruption::Space, Interruption::Square, Interruption::Undo}) {
        openOnTurn();
        Game& game = window->game();
        if (what == Interruption::Undo) { // something to take back: the person's S and the answer
            pressSquare(kPersonSquare);
            ASSERT_TRUE(game.canUndo());
        }
        const std::string where = std::string(nameOf(what)) + " during the hint's search";
        ASSERT_TRUE(game.canHint()) << where;
        const Game::Stage before = game.stage();
        bool arrived = false;
        scheduler.onWait = [&] {
            if (arrived || !game.hinting())
                return;
            arrived = true;
            interrupt(what);
        };
        QTest::keyClick(focused(), Qt::Key_H, Qt::ControlModifier);
        runSteps();
        scheduler.onWait = nullptr;
        ASSERT_TRUE(arrived) << where;

        const bool ends = what == Interruption::Close || what == Interruption::CtrlQ;
        const bool dropped = ends || what == Interruption::Square || what == Interruption::Undo;
        EXPECT_FALSE(game.hinting()) << where;
        EXPECT_FALSE(game.thinking()) << where;
        EXPECT_TRUE(scheduler.idle()) << where;
        EXPECT_EQ(windows.countTitled("Game Over"), ends ? 1 : 0) << where;
        EXPECT_EQ(windows.endProgramCalls, ends ? 1 : 0) << where;
        EXPECT_EQ(game.stage(), ends ? Game::Stage::Over : before) << where;
        EXPECT_EQ(boardWidget()->hintSquare() >= 0, !dropped) << where;
        // Only a hint shown makes a practice game (an undo makes one by itself).
        if (what != Interruption::Undo) {
            EXPECT_EQ(game.state().practice, !dropped) << where;
        }
    }
}

} // namespace
} // namespace avix::test
