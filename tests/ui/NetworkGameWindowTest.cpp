// Two main windows in one process play over loopback: one hosts through Game > Play Over the
// Network ..., the other joins it by address, and the two boards, scores and ends follow each
// other as on one computer. The real sockets and the real protocol carry it.
#include <memory>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include "support/StandInServices.h"
#include "ui/BoardWidget.h"
#include "ui/MainWindow.h"

namespace avix::test {
namespace {

constexpr int kLimitMs = 10000; // every wait for the other window is bounded by this

// One computer: its own folder, services and main window.
struct Computer : StandInServices {
    std::unique_ptr<MainWindow> window;

    Computer()
    {
        window = std::make_unique<MainWindow>(services());
        window->show();
        scheduler.runUntilIdle();
    }
    Game& game() { return window->game(); }
    template <typename T>
    static T* in(QWidget& parent, const char* name)
    {
        return parent.findChild<T*>(QString::fromLatin1(name));
    }
    // A press on a square, with the letter chosen first, as the player makes it.
    void place(int square, Letter letter)
    {
        window->picChooseLetterClick(letter == Letter::S ? 0 : 1);
        auto* board = in<BoardWidget>(*window, "Board");
        QTest::mouseClick(board, Qt::LeftButton, {}, board->squareRect(square).center());
        scheduler.runUntilIdle();
    }
    QString waitingText()
    {
        const QLabel* label = in<QLabel>(*window, "lblWaitingFor");
        return label->isVisible() ? label->text() : QString();
    }
};

bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kLimitMs); }

class NetworkGameWindowTest : public ::testing::Test {
protected:
    Computer host, joiner;

    // Ann hosts; Jo joins by the address, port and code her dialog shows.
    void connect()
    {
        bool joined = false;
        joiner.windows.dialogScripts["frmNetworkGame"] = [&](QDialog& dialog) {
            Computer::in<QTabWidget>(dialog, "tabsNetworkGame")->setCurrentWidget(Computer::in<QWidget>(dialog, "tabJoin"));
            Computer::in<QLineEdit>(dialog, "txtAddress")->setText("127.0.0.1");
            Computer::in<QLineEdit>(dialog, "txtJoinPort")->setText(hostPort);
            Computer::in<QLineEdit>(dialog, "txtCode")->setText(hostCode);
            Computer::in<QComboBox>(dialog, "cmbJoinName")->setEditText("Jo");
            QTest::mouseClick(Computer::in<QPushButton>(dialog, "cmdJoin"), Qt::LeftButton);
            joined = waitFor([&] { return joiner.game().inProgress(); });
        };
        host.windows.dialogScripts["frmNetworkGame"] = [&](QDialog& dialog) {
            Computer::in<QComboBox>(dialog, "cmbHostName")->setEditText("Ann");
            QTest::mouseClick(Computer::in<QPushButton>(dialog, "cmdStartHosting"), Qt::LeftButton);
            const QString shown = Computer::in<QLabel>(dialog, "lblAddresses")->text();
            hostPort = QRegularExpression("Port: (\\d+)").match(shown).captured(1);
            hostCode = Computer::in<QLabel>(dialog, "lblGameCode")->text().remove(QRegularExpression("\\D"));
            ASSERT_FALSE(hostPort.isEmpty()) << shown.toStdString();
            joiner.window->findChild<QAction*>("mnuNetworkGame")->trigger();
            ASSERT_TRUE(waitFor([&] { return host.game().inProgress(); }));
        };
        host.window->findChild<QAction*>("mnuNetworkGame")->trigger();
        ASSERT_TRUE(joined);
        host.scheduler.runUntilIdle();
        joiner.scheduler.runUntilIdle();
    }
    QString hostPort, hostCode;
};

TEST_F(NetworkGameWindowTest, TheJoinersBoardFollowsTheHostsAndEachWaitsForTheOther)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(joiner.game().position().rows(), host.game().position().rows());
    EXPECT_EQ(joiner.game().position().cols(), host.game().position().cols());
    EXPECT_EQ(joiner.waitingText(), "Waiting for Ann ...");
    EXPECT_EQ(host.waitingText(), "");
    EXPECT_FALSE(host.window->findChild<QAction*>("mnuUndo")->isEnabled());
    EXPECT_FALSE(host.window->findChild<QAction*>("mnuHint")->isEnabled());
    EXPECT_FALSE(joiner.window->findChild<QAction*>("mnuNetworkGame")->isEnabled());

    joiner.place(5, Letter::S); // not Jo's turn: nothing
    EXPECT_EQ(joiner.game().position().at(5), Letter::None);
    host.place(0, Letter::S);
    ASSERT_TRUE(waitFor([&] { return joiner.game().position().at(0) == Letter::S; }));
    EXPECT_EQ(host.waitingText(), "Waiting for Jo ...");
    joiner.place(1, Letter::O);
    ASSERT_TRUE(waitFor([&] { return host.game().position().at(1) == Letter::O; }));
    host.place(2, Letter::S); // S-O-S for Ann, who plays again
    ASSERT_TRUE(waitFor([&] { return joiner.game().position().score(Player::One) == 1; }));
    EXPECT_EQ(joiner.waitingText(), "Waiting for Ann ...");
}

TEST_F(NetworkGameWindowTest, AClosedWindowEndsTheOtherComputersGameAsItStands)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    host.place(0, Letter::S);
    ASSERT_TRUE(waitFor([&] { return joiner.game().position().at(0) == Letter::S; }));
    joiner.window->close();
    ASSERT_TRUE(waitFor([&] {
        host.scheduler.runUntilIdle();
        return host.game().stage() == Game::Stage::Over;
    }));
    EXPECT_EQ(host.windows.countTitled("Board in full!"), 1) << "the result as the score stands, 0 each";
    EXPECT_EQ(host.windows.countTitled("Game Over"), 1) << "the closing box";
    EXPECT_EQ(host.game().position().at(0), Letter::S);
}

TEST_F(NetworkGameWindowTest, CancelWhileHostingLeavesNothingListening)
{
    QString port;
    host.windows.dialogScripts["frmNetworkGame"] = [&](QDialog& dialog) {
        Computer::in<QComboBox>(dialog, "cmbHostName")->setEditText("Ann");
        QTest::mouseClick(Computer::in<QPushButton>(dialog, "cmdStartHosting"), Qt::LeftButton);
        port = QRegularExpression("Port: (\\d+)").match(Computer::in<QLabel>(dialog, "lblAddresses")->text()).captured(1);
        QTest::mouseClick(Computer::in<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
    };
    host.window->findChild<QAction*>("mnuNetworkGame")->trigger();
    ASSERT_FALSE(port.isEmpty());
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port.toUShort());
    EXPECT_FALSE(probe.waitForConnected(kLimitMs)) << "still listening at " << port.toStdString();
    EXPECT_FALSE(host.game().inProgress());
    EXPECT_TRUE(host.window->findChild<QAction*>("mnuNetworkGame")->isEnabled());
}

} // namespace
} // namespace avix::test
