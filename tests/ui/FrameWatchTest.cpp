// Watching a window's frame, which the window system gives or changes without telling the program.
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/DialogGeometry.h"
#include "ui/FrameWatch.h"

namespace avix {
namespace {

TEST(FrameWatchTest, NoticesTheFrameThatArrivesAfterTheFirstShowAndNothingElse)
{
    QWidget window;
    window.resize(200, 150);
    auto* watch = new FrameWatch(window);
    int changes = 0;
    watch->onChange([&changes] { ++changes; });
    EXPECT_EQ(watch->frame(), QMargins());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 2000));
    EXPECT_EQ(watch->frame(), QMargins(window.geometry().left() - window.frameGeometry().left(),
                                       window.geometry().top() - window.frameGeometry().top(),
                                       window.frameGeometry().right() - window.geometry().right(),
                                       window.frameGeometry().bottom() - window.geometry().bottom()));
    EXPECT_NE(watch->frame(), QMargins()) << "this window system frames its windows";

    // Moving and resizing with the same frame is no change of frame.
    window.move(window.pos() + QPoint(10, 10));
    window.resize(260, 180);
    QTest::qWait(300);
    EXPECT_EQ(changes, 1);

    watch->stop();
    window.hide();
}

TEST(FrameWatchTest, AWindowCentredBeforeItsFrameIsCentredByItsFrame)
{
    QDialog dialog;
    dialog.resize(240, 160);
    centreOnScreen(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto offCentre = [&] {
        const QPoint off = dialog.frameGeometry().center() - screen.center();
        return std::max(std::abs(off.x()), std::abs(off.y()));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return offCentre() <= 1; }, 2000)) << offCentre() << " px from the centre";
    EXPECT_NE(dialog.frameGeometry(), dialog.geometry());
}

} // namespace
} // namespace avix
