// The main window's size and place before a game, kept per user and fitted to the screen next time.
#include <QScreen>

#include "MainWindowFixture.h"
#include "ui/WindowPlacement.h"

namespace avix {
namespace {

TEST(WindowPlacementTest, AKeptPlaceIsFittedToTheScreenAndNeverBelowTheMinimum)
{
    const QRect screen(0, 0, 1920, 1040);
    const QSize minimum(300, 267);
    const QMargins frame(5, 25, 5, 5); // borders and a title bar
    struct Case {
        const char* what;
        QRect kept, expected;
    } cases[] = {
        {"inside the screen it stays", {100, 80, 640, 480}, {100, 80, 640, 480}},
        {"below the minimum it grows", {100, 80, 120, 90}, {100, 80, 300, 267}},
        {"off the right and bottom it comes back", {1800, 1000, 640, 480}, {1275, 555, 640, 480}},
        {"off the left and top it comes back, title bar and all", {-500, -40, 640, 480}, {5, 25, 640, 480}},
        {"larger than the screen it shrinks to it", {0, 0, 4000, 3000}, {5, 25, 1910, 1010}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::fit(c.kept, screen, minimum, frame), c.expected) << c.what;

    // A screen smaller than the minimum: the minimum still, from the screen's corner.
    EXPECT_EQ(WindowPlacement::fit({50, 50, 640, 480}, {0, 0, 200, 200}, minimum, frame), QRect(5, 25, 300, 267));
}

TEST(WindowPlacementTest, TheKeptPlaceOutlivesTheRun)
{
    test::TempFolder folder;
    const QString ini = QString::fromStdString(folder.file("config/avix/window.ini"));
    {
        WindowPlacement placement(ini);
        EXPECT_FALSE(placement.load().has_value());
        placement.save(QRect(40, 50, 700, 500));
    }
    EXPECT_EQ(WindowPlacement(ini).load(), QRect(40, 50, 700, 500));
}

TEST(WindowPlacementTest, ASizeAloneLeavesThePlaceAnEarlierRunKept)
{
    test::TempFolder folder;
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    WindowPlacement(ini).save(QRect(40, 50, 700, 500));
    // A run that cannot know its place (it reads as the screen's corner) keeps only its size.
    WindowPlacement(ini).save(QRect(0, 0, 800, 600), false);
    EXPECT_EQ(WindowPlacement(ini).load(), QRect(40, 50, 800, 600));
}

class WindowPlacementWindowTest : public test::MainWindowFixture {};

TEST_F(WindowPlacementWindowTest, TheWindowComesBackAsTheLastRunLeftItBeforeAGame)
{
    copyPictures();
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect chosen(area.left() + 20, area.top() + 30, 520, 410);
    {
        open();
        WindowPlacement placement(ini);
        placement.restoreAndFollow(*window);
        window->setGeometry(chosen);
        test::settle();
        EXPECT_EQ(placement.load(), window->geometry());

        // A game locks the window to its board and centres it: that is not the player's choice.
        const auto before = placement.load();
        startGame();
        ASSERT_TRUE(window->gameInProgress());
        test::settle();
        EXPECT_EQ(placement.load(), before);
        window.reset();
    }
    {
        open();
        WindowPlacement placement(ini);
        placement.restoreAndFollow(*window);
        test::settle();
        EXPECT_EQ(window->geometry(), chosen);
        EXPECT_EQ(WindowPlacement(ini).load(), chosen);
        window.reset();
    }
    // A window kept tiny comes back at its minimum.
    WindowPlacement(ini).save(QRect(area.topLeft(), QSize(50, 40)));
    open();
    WindowPlacement placement(ini);
    placement.restoreAndFollow(*window);
    test::settle();
    EXPECT_GE(window->width(), window->minimumWidth());
    EXPECT_GE(window->height(), window->minimumHeight());
    EXPECT_GT(window->width(), 50);
}

// With the option to play again, the window returns before a game once one has ended: the size
// the player then gives it is kept again, and the next Start stops keeping it once more.
TEST_F(WindowPlacementWindowTest, AWindowReturnedForAnotherGameIsKeptAgainUntilTheNextStart)
{
    copyPictures();
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    open();
    WindowPlacement placement(ini);
    placement.restoreAndFollow(*window);
    window->setPlayAgain(true);
    startGame();
    ASSERT_TRUE(window->gameInProgress());
    windows.yesNoAnswer = true;
    menuItem("mnuRestart")->trigger(); // ends the game, the window returns
    ASSERT_FALSE(window->gameInProgress());

    const QRect chosen(area.left() + 40, area.top() + 50, 600, 450);
    window->setGeometry(chosen);
    test::settle();
    EXPECT_EQ(placement.load(), window->geometry());

    const auto before = placement.load();
    startGame();
    ASSERT_TRUE(window->gameInProgress());
    test::settle();
    EXPECT_EQ(placement.load(), before);
}

} // namespace
} // namespace avix
