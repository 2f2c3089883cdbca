// The engine protocol's commands as values: one line of text in, a command or a reason out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "players/ComputerKind.h"
#include "rules/GameTypes.h"

namespace avix::protocol {

// The largest board side a "new" command accepts: three digits per side is what the high score
// list holds, and the computer's time limits are kept for boards far smaller than this.
inline constexpr int kLargestSide = 999;
// The longest time a "go ... movetime" accepts, in milliseconds.
inline constexpr int kLongestMovetimeMs = ExpertPlayer::kLongestMoveMs;
// The longest line read as a command; a longer one is an error as a whole.
inline constexpr std::size_t kLongestLine = 1024;

// Every command with its arguments, as "help" lists them and a refusal of their form names them.
struct CommandForm {
    std::string_view name, arguments;
};
inline constexpr CommandForm kCommandForms[] = {
    {"new", "ROWS COLS"},
    {"play", "ROW COL LETTER"},
    {"go", "LEVEL [movetime MS]"},
    {"threads", "N"},
    {"seed", "N"},
    {"stop", ""},
    {"quit", ""},
    {"help", ""},
};

struct NewGame {
    int rows = 0, cols = 0;
};
struct Play {
    int row = 0, col = 0;
    Letter letter = Letter::None;
};
struct Go {
    ComputerKind level = Level::High;
    int movetimeMs = 0; // 0: the level's own budget; else the Expert's time for this move
};
// The threads the Expert searches on.
struct Threads {
    int count = 1;
};
struct Seed {
    std::uint32_t value = 0;
};
struct Quit {};
// Asks for the commands: answered with one line listing them all.
struct Help {};
// Ends the search under way at once, its go then answering the best move found so far; it has
// no answer of its own (with no search under way it does nothing).
struct Stop {};
// Something the engine cannot take: the reason, as the answer's text after "error ".
struct Refusal {
    std::string reason;
};
// A line with nothing but blanks: no command and no answer.
struct Blank {};

using Command = std::variant<NewGame, Play, Go, Threads, Seed, Quit, Stop, Help, Refusal, Blank>;

// The answer to "help": every command and its arguments on one line, separated by " | ", then
// what LEVEL and LETTER may be.
std::string helpText();

// Words are separated by blanks or tabs; a carriage return at the end is dropped. Checks only
// the form of the line (known words, numbers in range); whether a move is legal is the session's.
Command parse(std::string_view line);

} // namespace avix::protocol
