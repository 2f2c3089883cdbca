// Runs the Wayland tests as a native client of the compositor the runner started.
#include <cstdio>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("wayland")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "These tests need a Wayland compositor: run them through under-weston.\n");
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
