// Reads the few options the game knows; anything else is a mistake reported in one line.
#include "ui/CommandLine.h"

#include <string_view>

#include "ui/CheckRun.h"

namespace avix {

CommandLine readCommandLine(int argc, const char* const* argv)
{
    const auto mistake = [](std::string text) {
        CommandLine wrong;
        wrong.action = CommandLine::Action::Mistake;
        wrong.mistake = std::move(text);
        return wrong;
    };
    bool help = false, version = false, check = false;
    std::string checkAction;
    std::vector<std::string> checkArguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == kCheckOption) {
            if (check)
                return mistake("option --check given twice");
            if (i + 1 >= argc)
                return mistake("option --check needs an action: place, game, settings, network, host or join");
            check = true;
            checkAction = argv[++i];
            if (checkAction == kJoinAction) {
                if (i + kJoinArguments >= argc)
                    return mistake("--check join needs the host's address, its port and the game code");
                checkArguments.assign(argv + i + 1, argv + i + 1 + kJoinArguments);
                i += kJoinArguments;
            }
        } else if (argument.starts_with("-")) {
            return mistake("unknown option '" + std::string(argument) + "'");
        } else {
            return mistake("unexpected argument '" + std::string(argument) + "'");
        }
    }
    // Asking for help or the version does only that, whatever else the line holds.
    CommandLine line;
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    else if (check) {
        line.action = CommandLine::Action::Check;
        line.checkAction = std::move(checkAction);
        line.checkArguments = std::move(checkArguments);
    }
    return line;
}

std::string versionText() { return std::string("avix ") + AVIX_VERSION; }

std::string usageText()
{
    return "Usage: avix\n"
           "       avix --check ACTION\n"
           "       avix --check join ADDRESS PORT CODE\n"
           "       avix --help | --version\n"
           "\n"
           "Avix is a letter game for one or two people: players take turns putting S or O on the\n"
           "squares of a grid, and every S-O-S line a placement completes scores a match for its\n"
           "player. Without options it opens the game's window, which needs a display.\n"
           "\n"
           "Options:\n"
           "  --help          print this help and exit\n"
           "  --version       print the version and exit\n"
           "  --check ACTION  for the package's tests, with no display and no person: report where\n"
           "                  the game's data and avix.cfg are and whether its pictures, sounds and\n"
           "                  help load, then do ACTION: 'place' sets up a two-player game and\n"
           "                  places one letter, 'game' plays a whole game to its end, 'settings'\n"
           "                  opens the settings dialog and saves the red piece set when a line\n"
           "                  arrives on the standard input; 'network' plays a whole network game\n"
           "                  between two games of this program over 127.0.0.1, and 'host' hosts\n"
           "                  one on 127.0.0.1 for a script to join (its first line gives the\n"
           "                  port and the game code); 'join ADDRESS PORT CODE' joins the game\n"
           "                  hosted there and plays it to its end\n";
}

} // namespace avix
