// The board chosen at "&Start" leaves the locked window inside the screen's free area, however
// large the window was dragged.
#include <QScreen>

#include "rules/BoardGeometry.h"

#include "MainWindowFixture.h"

namespace avix::test {
namespace {

class ScreenFitWindowTest : public MainWindowFixture {};

TEST_F(ScreenFitWindowTest, AWindowAsLargeAsTheScreenLocksInsideIt)
{
    open();
    const QRect area = window->screen()->availableGeometry();
    // The whole free area: the rule alone would give a locked window a column wider than it.
    resizeOuter(twipsFromPixels(area.width()), twipsFromPixels(area.height()));
    const geometry::BoardSize unfitted = geometry::boardForWindow(window->outerWidth(), window->outerHeight());
    ASSERT_GT(pixelsFromTwips(geometry::lockedWindowWidth(unfitted)), area.width());
    startGame();
    settle();
    ASSERT_TRUE(window->gameInProgress());
    EXPECT_EQ(window->game().position().board().cols(), unfitted.cols - 1);
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " in "
        << area.width() << "x" << area.height();
}

} // namespace
} // namespace avix::test
