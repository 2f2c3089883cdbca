// What the command line asks for (play, help, version, a check run, or a mistake), read before any
// window system is touched, so that none of it needs a display.
#pragma once

#include <string>
#include <vector>

namespace avix {

struct CommandLine {
    enum class Action { Play, Help, Version, Check, Mistake };
    Action action = Action::Play;
    std::string checkAction; // for Action::Check: place, game, settings, network, host or join
    std::vector<std::string> checkArguments; // for "join": the address, the port and the game code
    std::string mistake;     // for Action::Mistake: one line saying what is wrong
};

CommandLine readCommandLine(int argc, const char* const* argv);

// "avix 1.1": the version the package carries.
std::string versionText();
// The options and what the game does, ending in a line break.
std::string usageText();

} // namespace avix
