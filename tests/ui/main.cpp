// Runs the window tests on Qt's offscreen platform: no display, no sound device, no person.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // One 5120 x 2880 screen: the game keeps the locked window inside the screen, and the biggest
    // board the tests build (144 x 78, what a window of a 4K screen's size gives) must fit on it.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" AVIX_OFFSCREEN_SCREEN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
