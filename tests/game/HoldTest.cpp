// A modal window over the game (the pause box, the High Score List, a message box) holds the
// computer's turn: the pending step waits until the last such window closes, and then gets its
// whole wait again. A search may go on meanwhile; its result waits too.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameHarness.h"

namespace avix::test {
namespace {

// The letter's square as the turn goes: every showing of square 16, and the turn passing.
std::vector<std::string> squareAndTurn(const FakeGameView& view)
{
    std::vector<std::string> seen;
    for (const std::string& e : view.events)
        if (e.rfind("showSquare 16", 0) == 0 || e.rfind("turn", 0) == 0)
            seen.push_back(e);
    return seen;
}

struct HoldCase {
    int atWait;  // the wait under way when the windows open (1: the letter with its announcement)
    int windows; // how many open, one over the other
};

class HeldStep : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldStep, WaitsForTheLastWindowThenGetsItsWholeWait)
{
    GameHarness plain;
    scriptComputerOnSquare16(plain);
    plain.game.setWaitWindowTime(1.0f);
    plain.press(0, true);
    ASSERT_EQ(plain.scheduler.waits, std::vector<int>(6, 200));

    const HoldCase c = GetParam();
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWaitWindowTime(1.0f);
    h.scheduler.onWait = [&] {
        if (h.scheduler.waits.size() != static_cast<std::size_t>(c.atWait) || h.game.held())
            return;
        for (int i = 0; i < c.windows; ++i)
            h.game.hold();
    };
    h.press(0, true);
    h.scheduler.onWait = nullptr;

    const std::size_t seenWhenHeld = h.view.events.size();
    EXPECT_TRUE(h.game.computerMoving());
    EXPECT_EQ(h.board().at(16), Letter::None) << "the letter is not played while the turn is held";
    for (int i = 1; i < c.windows; ++i) {
        h.game.release();
        EXPECT_EQ(h.view.events.size(), seenWhenHeld) << "a window is still open";
    }
    h.game.release();

    EXPECT_EQ(h.board().at(16), Letter::S);
    EXPECT_FALSE(h.game.computerMoving());
    EXPECT_EQ(squareAndTurn(h.view), squareAndTurn(plain.view)) << "the same blink, one phase held";
    EXPECT_EQ(h.scheduler.waits, std::vector<int>(7, 200)) << "the held phase is given its whole wait again";
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldStep,
                         ::testing::Values(HoldCase{1, 1}, HoldCase{4, 1}, HoldCase{1, 2}, HoldCase{6, 3}),
                         [](const auto& info) {
                             return "AtWait" + std::to_string(info.param.atWait) + "Under"
                                    + std::to_string(info.param.windows) + "Windows";
                         });

TEST(Hold, ASearchThatEndsWhileHeldShowsItsMoveOnlyAfterTheRelease)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWaitWindowTime(1.0f);
    h.scheduler.onWait = [&] {
        if (h.scheduler.works == 1 && h.scheduler.waits.empty() && !h.game.held())
            h.game.hold(); // the High Score List opened while the computer thinks
    };
    h.press(0, true);
    h.scheduler.onWait = nullptr;
    EXPECT_EQ(h.view.count("showSquare 16"), 0) << "the search's move waits for the window to close";
    EXPECT_TRUE(h.view.moveMessages.empty());

    h.game.release();
    EXPECT_EQ(h.view.moveMessages.size(), 1u);
    EXPECT_EQ(h.board().at(16), Letter::S);
    EXPECT_EQ(h.scheduler.waits, (std::vector<int>{0, 200, 200, 200, 200, 200, 200}))
        << "the search's move comes back at once, then the blink's six phases";
}

TEST(Hold, ACloseWhileHeldEndsTheGameOnceAndTheReleaseAddsNothing)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.setWaitWindowTime(1.0f);
    h.scheduler.onWait = [&] {
        if (h.scheduler.waits.size() == 3 && !h.game.held())
            h.game.hold();
    };
    h.press(0, true);
    h.scheduler.onWait = nullptr;
    h.game.endGame();
    EXPECT_EQ(h.view.programEnds, 1);
    h.game.release();
    h.game.endGame();
    EXPECT_EQ(h.view.programEnds, 1);
    EXPECT_EQ(h.view.events.back(), "endProgram");
    EXPECT_EQ(h.board().at(16), Letter::None) << "the letter shown but not played does not count";
}

// A release with nothing held (a window that opened before the game existed) changes nothing.
TEST(Hold, AReleaseWithoutAHoldIsIgnored)
{
    GameHarness h;
    scriptComputerOnSquare16(h);
    h.game.release();
    EXPECT_FALSE(h.game.held());
    h.game.hold();
    h.game.release();
    h.game.release();
    EXPECT_FALSE(h.game.held());
    h.game.setWaitWindowTime(1.0f);
    h.press(0, true);
    EXPECT_EQ(h.scheduler.waits, std::vector<int>(6, 200));
}

} // namespace
} // namespace avix::test
