// The game as a native Wayland client, where the compositor places and activates every window
// itself: the computer's move is drawn inside the main window and leaves the keyboard to the
// board, a maximize of the window locked to its board is answered without losing the game, the
// window's place is not written, and dialogs open over the game's window. The compositor
// answers late, so every check waits for it a while.
#include <QGuiApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "game/GameHarness.h"
#include "platform/QtWindowSystem.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindowFixture.h"
#include "ui/MessageWindow.h"
#include "ui/PlayersDialog.h"
#include "ui/SettingsDialog.h"
#include "ui/WindowPlacement.h"

namespace avix::test {
namespace {

constexpr int kPatienceMs = 3000;

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kPatienceMs); }

// The person's S on square 11 makes no line; the computer then takes the first row's two gaps.
constexpr const char* kTurn = "S.S.S......|...........|...........|...........|...........|...........|...........";
constexpr int kPersonSquare = 11;

// The windows of the program that the compositor shows.
int shownWindows()
{
    int shown = 0;
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        shown += window->isVisible();
    return shown;
}

class WaylandTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland");
        copyPictures();
        // The stand-in answers as the real window system does here.
        windows.placesWindowsAnswer = QtWindowSystem().placesWindows();
        open();
    }

    // A game against the computer on a board where its turn takes three moves.
    void openOnTurn()
    {
        resizeOuter(4500, 4000);
        startGame(false);
        ASSERT_TRUE(window->gameInProgress());
        window->game().setUpGame(Position(boardFrom(kTurn)));
        window->game().setWaitWindowTime(2);
        window->game().setMouseButtons(true);
    }
};

TEST_F(WaylandTest, TheGameRunsNativelyAndCannotPlaceItsWindows)
{
    EXPECT_FALSE(QtWindowSystem().placesWindows());
    EXPECT_TRUE(window->windowHandle()->isExposed());
    EXPECT_EQ(shownWindows(), 1);
}

TEST_F(WaylandTest, TheComputersMoveIsDrawnInsideAndSpaceAndEscapeReachTheBoard)
{
    openOnTurn();
    bool shownInside = false, onlyTheMainWindow = false;
    int waits = 0;
    scheduler.onWait = [&] {
        if (++waits != 2 || !window->messageWindow().isVisible())
            return;
        shownInside = !window->messageWindow().isWindow()
                      && window->rect().contains(window->messageWindow().geometry());
        onlyTheMainWindow = shownWindows() == 1;
        QTest::keyClick(boardWidget(), Qt::Key_Space);
        QTest::keyClick(boardWidget(), Qt::Key_Escape);
    };
    pressSquare(kPersonSquare);
    scheduler.onWait = nullptr;
    EXPECT_TRUE(shownInside) << "the move window is drawn within the main window";
    EXPECT_TRUE(onlyTheMainWindow) << "no window of its own for the compositor to place or activate";
    EXPECT_EQ(windows.countTitled("Play is Paused"), 1) << "Space paused";
    EXPECT_EQ(window->game().stage(), Game::Stage::PersonToMove) << "Escape hurried the turn to its end";
}

TEST_F(WaylandTest, AMaximizeOfTheLockedWindowIsAnsweredAndTheGameGoesOn)
{
    openOnTurn();
    const QSize locked = window->size();
    ASSERT_EQ(window->minimumSize(), window->maximumSize()) << "a game locks the window to its board";
    // What the maximize button of the title bar Qt draws here does.
    window->windowHandle()->setWindowState(Qt::WindowMaximized);
    // The compositor's maximized size is taken, then the window is back at its board. A
    // compositor that ends the connection ends this process here, with "Protocol error".
    QSize largest = locked;
    EXPECT_TRUE(waitFor([&] {
        largest = largest.expandedTo(window->size());
        return largest != locked && window->windowState() == Qt::WindowNoState && window->size() == locked
               && window->maximumSize() == locked && window->minimumSize() == locked;
    })) << window->width()
        << " x " << window->height() << ", state " << int(window->windowState()) << ", largest " << largest.width()
        << " x " << largest.height();
    EXPECT_TRUE(window->gameInProgress());
    pressSquare(kPersonSquare);
    EXPECT_EQ(window->game().stage(), Game::Stage::PersonToMove) << "the game plays on";
}

// Qt reads a Wayland window's place as the screen's corner: a run here keeps its size only.
TEST_F(WaylandTest, ARunHereKeepsItsSizeAndWritesNoPlace)
{
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    {
        WindowPlacement placement(ini);
        placement.restoreAndFollow(*window);
        resizeOuter(5000, 4500);
        ASSERT_TRUE(waitFor(
            [&] { return QSettings(ini, QSettings::IniFormat).value("MainWindow/size").toSize() == window->size(); }));
    }
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains("MainWindow/place"));
}

TEST_F(WaylandTest, DialogsAndBoxesOpenOverTheGamesWindow)
{
    settings::SettingsStore store{folder.path(), [](const std::string&) {}};
    PlayersDialog players(window->game().state(), store, window.get());
    SettingsDialog options(store, QString::fromStdString(folder.path()), window.get());
    for (QDialog* dialog : {static_cast<QDialog*>(&players), static_cast<QDialog*>(&options)}) {
        dialog->open();
        ASSERT_TRUE(waitFor([&] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }));
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle())
            << dialog->objectName().toStdString();
        dialog->close();
    }
    // The real box, closed as soon as it is up.
    QWindow* boxParent = nullptr;
    QTimer closer;
    int tries = 0;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box && box->windowHandle() && box->windowHandle()->isExposed()) {
            boxParent = box->windowHandle()->transientParent();
            box->close();
        } else if (++tries > 300) {
            if (box)
                box->close();
        }
    });
    closer.start(10);
    QtWindowSystem().messageBox(window.get(), "Play is Paused.", "Play is Paused", MessageStyle::Information);
    closer.stop();
    EXPECT_EQ(boxParent, window->windowHandle());
}

} // namespace
} // namespace avix::test
