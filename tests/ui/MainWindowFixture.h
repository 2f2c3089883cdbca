// The main window on the offscreen platform with every service stood in for, in a folder of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "players/ComputerSide.h"
#include "settings/RecordFile.h"
#include "support/StandInServices.h"
#include "ui/BoardWidget.h"
#include "ui/LetterButton.h"
#include "ui/MainWindow.h"
#include "ui/PostedSteps.h"
#include "ui/WindowView.h"

namespace avix::test {

// Lets queued window-system events (geometry, state, paint) arrive.
inline void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(2);
    }
}

class MainWindowFixture : public ::testing::Test, protected StandInServices {
protected:
    // The event loop runs the steps the game asks for once the handler that asked has returned.
    PostedSteps posted{scheduler};
    // The Expert on one thread, as the window's computer: the tests run many at once, and a
    // test's game needs no more. It too is made before the window and gone after it.
    ComputerSide computer{test::kTestBudget, 1};
    std::unique_ptr<MainWindow> window;
    // The scheduler the window paces its game on, when not `scheduler` (it must outlive the window).
    Scheduler* schedulerInUse = nullptr;

    // The generated pictures, so that squares and buttons have something to show.
    void copyPictures()
    {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(AVIX_PROGRAM_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".ico" || ext == ".bmp")
                fs::copy_file(entry.path(), fs::path(folder.path()) / entry.path().filename());
        }
    }

    // The steps asked for so far, and all they lead to, run now, as the event loop would run them.
    void runSteps() { scheduler.runUntilIdle(); }

    void writeRecord(int n, const std::string& key, const std::string& value)
    {
        auto file = settings::RecordFile::open(folder.file("avix.cfg"));
        file.write(n, settings::ConfigRecord::make(key, value));
        ASSERT_TRUE(file.save()) << file.failure();
    }
    settings::ConfigRecord readRecord(int n) const
    {
        return settings::RecordFile::open(folder.file("avix.cfg")).read(n);
    }

    void open()
    {
        window = std::make_unique<MainWindow>(services(schedulerInUse ? *schedulerInUse : scheduler));
        window->game().setComputerPlayer(computer);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    // The window shown and given the keyboard, as a player's desktop does.
    void openActive()
    {
        open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The generated pieces beside the game, the maple set chosen.
    void useMaplePieces()
    {
        copyPictures();
        writeRecord(1, "piece_map", "");
    }

    void resizeOuter(int widthTwips, int heightTwips)
    {
        const QSize extra = window->frameGeometry().size() - window->size();
        window->resize(pixelsFromTwips(widthTwips) - extra.width(), pixelsFromTwips(heightTwips) - extra.height());
        settle();
    }

    // The window's controls, found by their design names.
    template <typename T = QWidget>
    T* named(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }
    BoardWidget* boardWidget() const { return named<BoardWidget>("Board"); }
    LetterButton* letterButton(int i) const
    {
        return named<LetterButton>(i == 0 ? "picChooseLetter0" : "picChooseLetter1");
    }
    QLabel* scoreLabel(int player) const
    {
        return named<QLabel>(player == 1 ? "lblPlayer1_Score" : "lblPlayer2_Score");
    }
    QAction* menuItem(const char* name) const { return named<QAction>(name); }

    // "&Start" with the players dialog answered by its "&OK" (two players, or against the computer).
    void startGame(bool twoPlayers = true)
    {
        windows.dialogScripts["frmPlayers"] = [twoPlayers](QDialog& dialog) {
            for (auto* option : dialog.findChildren<QRadioButton*>())
                if (option->text() == (twoPlayers ? "2 Players" : "Play the Computer"))
                    QTest::mouseClick(option, Qt::LeftButton);
            for (auto* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "&OK")
                    QTest::mouseClick(button, Qt::LeftButton);
        };
        menuItem("mnuRestart")->trigger();
        runSteps();
        settle();
    }

    // A key pressed where the keyboard is (on the window when nothing has it).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
        runSteps();
    }

    // A press on the centre of a square, through the board's own mouse events.
    void pressSquare(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(boardWidget(), button, {}, boardWidget()->squareRect(index).center());
        runSteps();
    }
};

} // namespace avix::test
