// The computer's turn as the player sees it pace itself in the real window: any modal window
// opened over it holds the turn, the end of a game answers no command until its boxes, and the
// move window of a hurried turn closes with it.
#include <string>
#include <vector>

#include <QMenuBar>

#include "ui/MessageWindow.h"

#include "game/GameHarness.h"
#include "MainWindowFixture.h"
#include "support/CaseNames.h"

namespace avix::test {
namespace {

enum class Opened { HighScoreList, Settings, About, SampleScreen, PauseBox };

const char* nameOf(Opened what)
{
    switch (what) {
    case Opened::HighScoreList: return "High Score List";
    case Opened::Settings: return "Settings";
    case Opened::About: return "About";
    case Opened::SampleScreen: return "Sample Screen";
    case Opened::PauseBox: return "pause box";
    }
    return "?";
}

class TurnPacingWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        copyPictures();
        open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void open(Opened what)
    {
        switch (what) {
        case Opened::HighScoreList: menuItem("mnuHighScoreList")->trigger(); break;
        case Opened::Settings: menuItem("mnuColours")->trigger(); break;
        case Opened::About: menuItem("mnuAboutGame")->trigger(); break;
        case Opened::SampleScreen: menuItem("mnuSampleScreen")->trigger(); break;
        case Opened::PauseBox: QTest::keyClick(boardWidget(), Qt::Key_Space); break;
        }
    }
    using MainWindowFixture::open;

    // Against level 1 at a wait time of 2 s: the person's S on square 0 of an empty board, which
    // the computer cannot score on, so it places once and blinks.
    void startAgainstTheComputer()
    {
        startGame(false);
        window->game().setWaitWindowTime(2);
        window->game().setMouseButtons(true);
        scheduler.waits.clear();
    }
    const Position& position() { return window->game().position(); }

    // Every modal window and dialog, as it shows: whether the game was held under it.
    std::vector<bool> heldWhileOpen;
    void watchModals()
    {
        windows.onBox = [this](const RecordingWindowSystem::Box&) { heldWhileOpen.push_back(window->game().held()); };
        for (const char* dialog : {"frmhigh", "frmOpts", "frmSamp"})
            windows.dialogScripts[dialog] = [this](QDialog&) { heldWhileOpen.push_back(window->game().held()); };
    }
};

class ModalOverTheTurn : public TurnPacingWindowTest, public ::testing::WithParamInterface<Opened> {};

// Opened at the blink's third phase: the turn stands still under it, and that phase is given its
// whole wait again once it has closed.
TEST_P(ModalOverTheTurn, HoldsTheTurnAndGivesThePhaseItsWholeWait)
{
    startAgainstTheComputer();
    watchModals();
    bool opened = false;
    scheduler.onWait = [&] {
        if (scheduler.waits.size() == 3 && !opened) {
            opened = true;
            open(GetParam());
        }
    };
    pressSquare(0);
    scheduler.onWait = nullptr;

    ASSERT_TRUE(opened);
    ASSERT_FALSE(heldWhileOpen.empty()) << nameOf(GetParam()) << " did not open";
    EXPECT_TRUE(heldWhileOpen.front()) << nameOf(GetParam());
    EXPECT_FALSE(window->game().held()) << "closed again";
    EXPECT_EQ(scheduler.waits, std::vector<int>(7, 400)) << nameOf(GetParam());
    EXPECT_EQ(position().toMove(), Player::One);
    EXPECT_EQ(position().emptyCount(), position().squares() - 2) << "the computer placed once";
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalOverTheTurn,
                         ::testing::Values(Opened::HighScoreList, Opened::Settings, Opened::About,
                                           Opened::SampleScreen, Opened::PauseBox),
                         [](const auto& info) { return caseName(nameOf(info.param)); });

// From its start until its boxes, the end of a game takes no command: every menu and item is dead,
// the board, the letter buttons and the space bar do nothing (a close waits for the end's boxes,
// as FirstGamesWindowTest shows). Afterwards (here with another game to follow) the menus come
// back.
TEST_F(TurnPacingWindowTest, TheEndOfAGameAnswersNoCommandUntilItsBoxes)
{
    window->setPlayAgain(true);
    startGame(true);
    window->game().setMouseButtons(true);
    window->game().setUpGame(Position(boardFrom("SOS|OSO|SO.")));
    std::vector<std::string> seenAtResult;
    windows.onBox = [&](const RecordingWindowSystem::Box& box) {
        if (box.title != "Game Over!" && box.title != "Board in full!")
            return;
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->isEnabled())
                seenAtResult.push_back(menu->text().toStdString() + " offered");
            for (QAction* item : menu->menu()->actions())
                if (item->isEnabled() && !item->isSeparator())
                    seenAtResult.push_back(item->objectName().toStdString() + " offered");
        }
        const std::size_t boxes = windows.boxes.size();
        QTest::keyClick(boardWidget(), Qt::Key_Space);
        QTest::mouseClick(letterButton(0), Qt::LeftButton);
        if (windows.boxes.size() != boxes)
            seenAtResult.push_back("a box: " + windows.boxes.back().title);
    };
    pressSquare(8);
    windows.onBox = nullptr;

    EXPECT_EQ(seenAtResult, std::vector<std::string>{});
    EXPECT_EQ(windows.countTitled("Play is Paused"), 0);
    EXPECT_EQ(windows.countTitled("Mouse Buttons ON"), 0);
    EXPECT_EQ(windows.countTitled("Game Over!") + windows.countTitled("Board in full!"), 1) << "one end";
    EXPECT_FALSE(window->gameInProgress()) << "ready for the next game";
    for (const char* item : {"mnuRestart", "mnuHighScoreList", "mnuExit", "mnuColours", "mnuContents"})
        EXPECT_TRUE(menuItem(item)->isEnabled()) << item;
}

// Escape while the letter shows with its announcement: the rest of the turn is played at once,
// and its move window closes with it rather than staying for the rest of its time.
TEST_F(TurnPacingWindowTest, AHurriedTurnsMoveWindowClosesWithTheTurn)
{
    startAgainstTheComputer();
    bool announced = false;
    scheduler.onWait = [&] {
        if (scheduler.waits.size() == 1) {
            announced = window->messageWindow().isLoaded();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    };
    pressSquare(0);
    scheduler.onWait = nullptr;
    EXPECT_TRUE(announced);
    EXPECT_FALSE(window->game().computerMoving());
    EXPECT_FALSE(window->messageWindow().isLoaded());
    EXPECT_FALSE(window->messageWindow().busyPointerShown());
}

} // namespace
} // namespace avix::test
