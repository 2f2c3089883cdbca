// The check run (avix --check ACTION): an installed copy shows on its own, with no person and no
// display, that it finds its files and plays; the package's tests use it. Nothing waits on a box.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace avix {

struct ProgramFolders;

// The command-line option of the check run; without it the game starts as usual.
inline constexpr const char* kCheckOption = "--check";
// The one action that takes words after it: the host's address, its port and the game code.
inline constexpr const char* kJoinAction = "join";
inline constexpr int kJoinArguments = 3;

// ACTION "place": a two-player game is set up and S placed on the first square;
// "game": a whole two-player game is played to its end, result and high scores included;
// "settings": the settings dialog opens, and when a line arrives on the standard input the red
// piece set is chosen and saved; "network", "host" and "join" (with `arguments`): the network
// game's checks (NetworkCheck.h).
// Prints what was found and done on the standard output, then "check: passed", or "check:
// FAILED:" and the steps that did not work; returns 0 only when every step worked. A settings
// step that could not save says "settings: not saved".
int runCheck(const ProgramFolders& folders, const QString& action, const std::vector<std::string>& arguments = {});

} // namespace avix
