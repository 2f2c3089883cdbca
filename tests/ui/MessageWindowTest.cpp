// The message window: its size and place, its timer, the busy pointer and the clicks that pause.
#include <QLabel>
#include <QTimer>

#include "ui/Colours.h"
#include "ui/MessageWindow.h"
#include "MainWindowFixture.h"
#include "support/PaintWatch.h"

namespace avix::test {
namespace {

constexpr int kTwipSlack = kTwipsPerPixel;

class MessageWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { open(); }
    MessageWindow& waitwin() { return window->messageWindow(); }
    // A game on, the board holding the keyboard, and the computer's move shown.
    void showMoveOverTheFocusedBoard()
    {
        startGame();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        boardWidget()->setFocus();
        waitwin().showIt("My Move", window.get(), 2);
        settle();
    }
    QRect geometryTwips() const
    {
        const QRect g = window->messageWindow().frameGeometry();
        return {twipsFromPixels(g.left()), twipsFromPixels(g.top()), twipsFromPixels(g.width()),
                twipsFromPixels(g.height())};
    }
};

TEST_F(MessageWindowTest, SitsInsideTheCallingWindowsTopRightCorner)
{
    waitwin().showIt("My Move is Down: 3\r\n                 Across: 5\r\nClick me to pause", window.get(), 2);
    settle();
    const QLabel* label = waitwin().txtmessage;
    EXPECT_EQ(label->text().count('\n'), 2); // three lines
    const QRect frame = window->frameGeometry();
    const QRect g = geometryTwips();
    EXPECT_NEAR(g.width(), twipsFromPixels(label->width()) + 360, kTwipSlack);
    EXPECT_NEAR(g.height(), twipsFromPixels(label->height()) + 240, kTwipSlack);
    EXPECT_NEAR(g.top(), twipsFromPixels(frame.top()) + 425, kTwipSlack);
    EXPECT_NEAR(g.left(), twipsFromPixels(frame.left() + frame.width()) - g.width() - 100, kTwipSlack);
    EXPECT_EQ(label->pos(), QPoint(pixelsFromTwips(60), pixelsFromTwips(60)));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(waitwin().palette().color(QPalette::Window), colourFromValue(-2147483646));
}

TEST_F(MessageWindowTest, WithoutACallingWindowSitsAgainstTheScreensRightEdge)
{
    waitwin().showIt("Creating Grid...");
    settle();
    const QRect screen = window->screen()->geometry();
    const QRect g = geometryTwips();
    EXPECT_NEAR(g.top(), twipsFromPixels(screen.top()) + 1000, kTwipSlack);
    EXPECT_NEAR(twipsFromPixels(screen.left() + screen.width()) - (g.left() + g.width()), 100, kTwipSlack);
}

TEST_F(MessageWindowTest, ArmsItsTimerOnlyForAPositiveTime)
{
    struct {
        std::optional<float> seconds;
        int interval;
    } cases[] = {{std::nullopt, 0}, {0.0f, 0}, {-3.0f, 0}, {2.0f, 2000}, {0.0025f, 2}, {0.0015f, 2}, {65.535f, 65535}};
    for (const auto& c : cases) {
        waitwin().showIt("x", window.get(), c.seconds);
        EXPECT_EQ(waitwin().Timer1->interval(), c.interval) << (c.seconds ? *c.seconds : -99);
        EXPECT_EQ(waitwin().Timer1->isActive(), c.interval > 0);
        waitwin().clearIt();
    }
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(MessageWindowTest, ANewShowWithNoTimeKeepsTheRunningInterval)
{
    waitwin().showIt("first", window.get(), 2);
    waitwin().showIt("second", window.get(), 0);
    EXPECT_EQ(waitwin().Timer1->interval(), 2000);
}

TEST_F(MessageWindowTest, ClosesItselfAfterItsTimeAndGivesBackThePointer)
{
    waitwin().showIt("x", window.get(), 0.05f);
    EXPECT_TRUE(waitwin().isVisible());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!waitwin().isVisible(), 2000);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MessageWindowTest, PairsTheBusyPointerExactly)
{
    waitwin().showIt("a", window.get());
    waitwin().showIt("b", window.get());
    waitwin().changeIt("c");
    waitwin().clearIt();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    waitwin().clearIt(); // on a closed window: only the pointer, which is already normal
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MessageWindowTest, ATimeBeyondTheTimerIsReportedAndTheWindowStays)
{
    waitwin().showIt("x", window.get(), 70.0f);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].text.rfind(" 1003: ", 0), 0u) << windows.boxes[0].text;
    EXPECT_NE(windows.boxes[0].text.find("Continuing program execution..."), std::string::npos);
    EXPECT_TRUE(waitwin().isVisible());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    waitwin().clearIt();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MessageWindowTest, ChangeItRepaintsOnlyForANewText)
{
    waitwin().showIt("Creating Grid...", window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&waitwin()));
    PaintWatch watch(waitwin(), nullptr);
    waitwin().changeIt(" 0% of board created...");
    waitwin().changeIt(" 0% of board created...");
    EXPECT_EQ(watch.paints, 1);
    EXPECT_EQ(waitwin().txtmessage->text(), "    0% of board created...");
}

TEST_F(MessageWindowTest, ClickOnTheTextTurnsItRedWhilePaused)
{
    waitwin().showIt("My Move", window.get());
    settle();
    QColor duringPause;
    windows.onBox = [&](const RecordingWindowSystem::Box&) {
        duringPause = waitwin().palette().color(QPalette::Window);
    };
    QTest::mouseClick(waitwin().txtmessage, Qt::LeftButton);
    ASSERT_EQ(windows.countTitled("Play is Paused"), 1);
    EXPECT_EQ(duringPause, QColor(255, 0, 0));
    EXPECT_EQ(waitwin().palette().color(QPalette::Window), colourFromValue(-2147483646));

    QTest::mouseClick(&waitwin(), Qt::LeftButton, {}, QPoint(1, 1)); // the margin
    ASSERT_EQ(windows.countTitled("Play is Paused"), 2);
    EXPECT_EQ(duringPause, colourFromValue(-2147483646));
}

TEST_F(MessageWindowTest, NeverTakesTheKeyboardFromTheBoard)
{
    showMoveOverTheFocusedBoard();
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(boardWidget()));
}

// Where the window system places every window itself, the message is drawn inside the main
// window, in the same corner, and the keyboard never leaves the board.
class MessageInsideTheWindowTest : public MessageWindowTest {
protected:
    void SetUp() override
    {
        windows.placesWindowsAnswer = false;
        open();
    }
};

TEST_F(MessageInsideTheWindowTest, IsDrawnInTheMainWindowsTopRightCornerBelowTheMenus)
{
    for (QWidget* caller : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(nullptr)}) {
        waitwin().showIt("My Move is Down: 3\r\n                 Across: 5\r\nClick me to pause", caller, 2);
        settle();
        ASSERT_FALSE(waitwin().isWindow()) << "a window of its own would be placed by the window system";
        EXPECT_EQ(waitwin().parentWidget(), window.get());
        EXPECT_TRUE(waitwin().isVisible());
        const QRect inside = waitwin().geometry();
        const QRect frame = window->frameGeometry();
        // The frame's right edge as seen from inside the window, less the message's right edge.
        const int frameRight = frame.left() + frame.width() - window->mapToGlobal(QPoint(0, 0)).x();
        const int rightGap = twipsFromPixels(frameRight) - twipsFromPixels(inside.left() + inside.width());
        EXPECT_NEAR(rightGap, 100, kTwipSlack);
        EXPECT_GE(inside.top(), window->menuWidget()->geometry().bottom()) << "below the menu bar";
        EXPECT_LE(inside.left() + inside.width(), window->width());
        EXPECT_EQ(waitwin().width(), pixelsFromTwips(twipsFromPixels(waitwin().txtmessage->width()) + 360));
        waitwin().clearIt();
    }
}

TEST_F(MessageInsideTheWindowTest, SpaceOnTheBoardStillPausesAndTheBoardKeepsTheKeyboard)
{
    showMoveOverTheFocusedBoard();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(boardWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(windows.countTitled("Play is Paused"), 1);
    QTest::mouseClick(&waitwin(), Qt::LeftButton, {}, QPoint(1, 1)); // a click on it pauses too
    EXPECT_EQ(windows.countTitled("Play is Paused"), 2);
}

} // namespace
} // namespace avix::test
