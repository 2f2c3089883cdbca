// The main window and the dialogs under a real window manager: the board lock counts the frame
// the manager gives, even when it changes that frame afterwards, and windows are centred by
// their frames. Everything the manager does arrives late, so every check waits for it a while.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "settings/SettingsStore.h"
#include "ui/MainWindowFixture.h"
#include "ui/PlayersDialog.h"
#include "ui/SettingsDialog.h"
#include "ui/WindowPlacement.h"

namespace avix::test {
namespace {

// One pixel is fifteen twips: sizes read back from the window are good to that.
constexpr int kTwipSlack = kTwipsPerPixel;
constexpr int kPatienceMs = 3000;

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kPatienceMs); }

// How far the middle of the window's frame is from the middle of its screen, in pixels.
int offCentre(const QWidget& window)
{
    const QPoint off = window.frameGeometry().center() - window.screen()->geometry().center();
    return std::max(std::abs(off.x()), std::abs(off.y()));
}

bool framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

class WindowManagerTest : public MainWindowFixture {
protected:
    void openFramed()
    {
        open();
        ASSERT_TRUE(waitFor([this] { return framed(*window); })) << "the window manager gave no frame";
    }

    // Resizes to an outer size in twips and waits until the window manager has done it.
    void resizeOuterAndWait(int widthTwips, int heightTwips)
    {
        resizeOuter(widthTwips, heightTwips);
        ASSERT_TRUE(waitFor([&] {
            return std::abs(window->outerWidth() - widthTwips) <= kTwipSlack
                   && std::abs(window->outerHeight() - heightTwips) <= kTwipSlack;
        })) << window->outerWidth()
            << " x " << window->outerHeight();
    }

    // Starts as the program does with `kept` left by an earlier run: the window shown, then the
    // kept placement put on, and waits for the frame.
    void startWithKept(const QRect& kept)
    {
        WindowPlacement(ini()).save(kept);
        window = std::make_unique<MainWindow>(services());
        window->show();
        placement = std::make_unique<WindowPlacement>(ini());
        placement->restoreAndFollow(*window);
        ASSERT_TRUE(waitFor([this] { return framed(*window); })) << "the window manager gave no frame";
    }
    QString ini() const { return QString::fromStdString(folder.file("window.ini")); }

    settings::SettingsStore store{folder.path(), [](const std::string&) {}};
    GameState state;
    std::unique_ptr<WindowPlacement> placement;
};

// openbox drops the resize handle of a window whose size is fixed, after the lock is made: the
// lock is made again with the frame that is left.
TEST_F(WindowManagerTest, KeepsTheLockedOuterSizeWhenTheFrameChanges)
{
    openFramed();
    resizeOuterAndWait(4500, 4000);
    startGame();
    ASSERT_TRUE(window->gameInProgress());
    ASSERT_EQ(window->game().position().board().rows(), 7);
    ASSERT_EQ(window->game().position().board().cols(), 11);
    const auto locked = [this] {
        return std::abs(window->outerWidth() - 4550) <= kTwipSlack
               && std::abs(window->outerHeight() - 4170) <= kTwipSlack;
    };
    EXPECT_TRUE(waitFor(locked)) << window->outerWidth() << " x " << window->outerHeight() << " twips";
    QTest::qWait(500); // and it stays so once the frame has settled
    EXPECT_TRUE(locked()) << window->outerWidth() << " x " << window->outerHeight() << " twips";
}

TEST_F(WindowManagerTest, CentresTheMainWindowByItsFrameAtStart)
{
    openFramed();
    EXPECT_TRUE(waitFor([this] { return offCentre(*window) <= 1; })) << offCentre(*window) << " px from the centre";
}

// A window put somewhere else before its frame came, as a size and place kept from an earlier
// run is, is not centred again when the frame comes.
TEST_F(WindowManagerTest, LeavesAWindowPlacedBeforeItsFrameWhereItWasPut)
{
    window = std::make_unique<MainWindow>(services());
    window->show();
    const QRect put(120, 140, window->width(), window->height());
    WindowPlacement placement(QString::fromStdString(folder.path()) + QStringLiteral("/window.ini"));
    placement.save(put);
    placement.restoreAndFollow(*window);
    ASSERT_TRUE(waitFor([this] { return framed(*window); })) << "the window manager gave no frame";
    QTest::qWait(300);
    EXPECT_LE((window->frameGeometry().topLeft() - put.topLeft()).manhattanLength(), 2 * 25)
        << "frame at " << window->frameGeometry().x() << ", " << window->frameGeometry().y();
    EXPECT_GT(offCentre(*window), 100);
}

// The size and place a player left the window in come back at the next start, and stay once
// the window manager has framed and placed the window.
TEST_F(WindowManagerTest, BringsBackTheKeptSizeAndPlaceAtStart)
{
    const QRect kept(150, 120, 600, 480);
    startWithKept(kept);
    QTest::qWait(1700); // past every second look at the frame
    EXPECT_EQ(window->size(), kept.size());
    EXPECT_LE((window->pos() - kept.topLeft()).manhattanLength(), 2 * 25)
        << "at " << window->x() << ", " << window->y();
    EXPECT_EQ(WindowPlacement(ini()).load()->size(), kept.size());
}

// A window kept as large as a bigger screen comes back inside this one, title bar and all.
TEST_F(WindowManagerTest, BringsBackAWindowKeptLargerThanTheScreenWithItsFrameOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    startWithKept(QRect(area.topLeft() + QPoint(900, 700), area.size() * 2));
    // The window shows at its first size before the kept one reaches the window manager, and
    // that small window lies inside the screen too: wait for the kept size as well. A frame the
    // manager rounds may overhang by a pixel, which no one sees; a title bar off the screen is
    // twenty.
    const QRect onScreen = area.adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(waitFor([&] {
        return window->width() > area.width() / 2 && onScreen.contains(window->frameGeometry());
    })) << "frame "
        << window->frameGeometry().x() << ", " << window->frameGeometry().y() << ", " << window->frameGeometry().width()
        << " x " << window->frameGeometry().height();
}

TEST_F(WindowManagerTest, CentresBothDialogsByTheirFrames)
{
    openFramed();
    PlayersDialog players(state, store, window.get());
    players.show();
    EXPECT_TRUE(waitFor([&] { return framed(players) && offCentre(players) <= 1; }))
        << "players dialog " << offCentre(players) << " px from the centre";
    players.close();

    SettingsDialog options(store, QString::fromStdString(folder.path()), window.get());
    options.show();
    EXPECT_TRUE(waitFor([&] { return framed(options) && offCentre(options) <= 1; }))
        << "settings dialog " << offCentre(options) << " px from the centre";
    options.close();
}

} // namespace
} // namespace avix::test
