// Hurrying the computer at the window: Escape, or a press anywhere on the board, during a long
// computer turn plays the rest of it at once and leaves the board as the turn left alone would.
#include <string>
#include <utility>

#include "game/GameHarness.h"
#include "MainWindowFixture.h"

namespace avix::test {
namespace {

// Every gap of the rows with letters is a match for an O: a long run for the computer.
constexpr const char* kLongTurn = "S.S.S.S.S.S|...........|S.S.S.S.S.S|...........|S.S.S.S.S.S|...........|S.S.S.S.S.S";

enum class HurryBy { Nothing, Escape, BoardPress };

struct Outcome {
    std::string rows;
    int score2 = 0, lines = 0;
    int blinkWaits = 0; // the blinks' waits
};

class HurryWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { copyPictures(); }

    // Against the computer on 7 x 11, the long-turn position, a two-second move window; the
    // person types S on row 2, column 1 (no match) and the computer answers.
    Outcome play(HurryBy hurry)
    {
        random = LcgRandom(); // each run from the generator's start, as each run of the program
        window.reset();
        open();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        resizeOuter(4500, 4000);
        startGame(false);
        Game& game = window->game();
        game.setUpGame(Position(boardFrom(kLongTurn)));
        game.setWaitWindowTime(2);
        BoardWidget* board = boardWidget();
        board->setCurrentCell(11);
        // The hurry arrives while the computer's first search runs, as a person's key or click would.
        bool sent = false;
        scheduler.onWait = [&, hurry, board] {
            if (std::exchange(sent, true))
                return;
            if (hurry == HurryBy::Escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (hurry == HurryBy::BoardPress)
                QTest::mouseClick(board, Qt::LeftButton, {}, board->cellRect(60).center());
        };
        scheduler.waits.clear();
        QTest::keyClick(board, Qt::Key_S);
        runSteps();
        scheduler.onWait = nullptr;
        const Position& p = game.position();
        EXPECT_FALSE(game.computerMoving());
        return {rowsOf(p.board()), p.score(Player::Two), board->matchLineCount(), scheduler.longWaits()};
    }
};

TEST_F(HurryWindowTest, EscapeOrAPressOnTheBoardEndsTheComputersTurnWithTheSameBoard)
{
    Outcome alone = play(HurryBy::Nothing);
    ASSERT_GT(alone.score2, 10) << "the computer's turn should be long";
    EXPECT_GE(alone.blinkWaits, 6 * 10);
    for (HurryBy hurry : {HurryBy::Escape, HurryBy::BoardPress}) {
        const Outcome hurried = play(hurry);
        EXPECT_EQ(hurried.rows, alone.rows);
        EXPECT_EQ(hurried.score2, alone.score2);
        EXPECT_EQ(hurried.lines, alone.lines);
        // Hurried before its first placement showed: no blink at all.
        EXPECT_EQ(hurried.blinkWaits, 0) << static_cast<int>(hurry);
    }
}

} // namespace
} // namespace avix::test
