// Runs the socket tests with Qt's event loop and no display; with "--peer ..." the program is
// instead one end of the delayed link, run inside a network namespace (see LinePeer.h).
#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "network/sockets/LinePeer.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0)
        return avix::test::runLinePeer(argc - 2, argv + 2);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
