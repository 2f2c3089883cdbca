// Avix: reads the command line, then starts the one window of the game.
#include <cstdio>
#include <optional>

#include <QApplication>

#include "platform/DisplayPlatform.h"
#include "platform/QtMessages.h"
#include "ui/Application.h"
#include "ui/CommandLine.h"

int main(int argc, char* argv[])
{
    const avix::CommandLine command = avix::readCommandLine(argc, argv);
    switch (command.action) {
    case avix::CommandLine::Action::Help: std::fputs(avix::usageText().c_str(), stdout); return 0;
    case avix::CommandLine::Action::Version: std::printf("%s\n", avix::versionText().c_str()); return 0;
    case avix::CommandLine::Action::Mistake:
        std::fprintf(stderr, "avix: %s\n%s", command.mistake.c_str(), avix::usageText().c_str());
        return 2;
    case avix::CommandLine::Action::Check: avix::useOffscreenPlatform(); break;
    case avix::CommandLine::Action::Play:
        avix::preferXWaylandForPlacement();
        if (!avix::displayNamed()) {
            std::fprintf(stderr, "%s\n", avix::kNoDisplayMessage);
            return 1;
        }
        break;
    }
    avix::quietQtMessages();
    std::optional<avix::DisplayFailureGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    return avix::runApplication(app, command);
}
