// Avix: starts the one window of the game.
#include <QApplication>

#include "ui/Application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return avix::runApplication(app);
}
