// Avix: starts the one window of the game.
#include <QApplication>

#include "platform/DisplayPlatform.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    avix::preferXWaylandForPlacement();
    QApplication app(argc, argv);
    return avix::runApplication(app);
}
