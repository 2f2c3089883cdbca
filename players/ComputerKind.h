// Every computer player by name, for the engine protocol and the tournament: the game's levels
// and two simpler planners to measure the Expert against.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "players/ComputerSide.h"
#include "players/Level.h"
#include "rules/Position.h"

namespace avix {

class Random;

enum class Planner { Safe, Parity };

// One of the game's own levels, or a planner that only the engine and the tournament field.
using ComputerKind = std::variant<Level, Planner>;

// "high", "medium", "low", "expert", "safe", "parity"; nothing for any other name.
std::optional<ComputerKind> computerKindNamed(std::string_view name);
std::string_view nameOf(ComputerKind kind);
// Every name in that order, the last two joined by `lastJoin`: "high, ..., safe or parity".
std::string computerNames(std::string_view lastJoin);

// The Expert's work budget without a clock: the engine and the tournament give the same move for
// the same position and seed on every run, however busy the machine is.
inline constexpr ExpertPlayer::Budget kBudgetWithoutClock{};

// A player of each kind; the levels are the game's own computer side.
class ComputerLineUp {
public:
    explicit ComputerLineUp(ExpertPlayer::Budget budget = kBudgetWithoutClock, int threads = 1)
        : computer_(budget, threads)
    {
    }

    // The move of `kind` for the player on turn; a square of -1 when the board is full.
    Move choose(ComputerKind kind, const Position& position, Random& random);

    ExpertPlayer& expert() { return computer_.expert(); }

private:
    ComputerSide computer_;
};

} // namespace avix
