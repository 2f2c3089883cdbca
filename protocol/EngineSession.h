// One engine conversation: the position the commands build, the random numbers, the players,
// and the one-line answer to each command.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "players/ComputerKind.h"
#include "rules/Position.h"
#include "core/LcgRandom.h"
#include "protocol/EngineProtocol.h"

namespace avix::protocol {

class EngineSession {
public:
    // The Expert searches on its work budget alone, with no clock, and on one thread until a
    // "threads" command says otherwise, so that its answer depends on the position, the seed,
    // the budget and the threads alone: the same on any machine, however busy.
    EngineSession() : EngineSession(kBudgetWithoutClock) {}
    explicit EngineSession(ExpertPlayer::Budget budget) : lineUp_(budget, 1) {}

    // The answer to one line ("ok", "ok 2", "move 3 4 S", "error ..."), or nothing for a blank
    // line. A refused command changes nothing.
    std::optional<std::string> answer(std::string_view line);
    std::optional<std::string> answer(const Command& command);

    bool quitting() const { return quitting_; }
    // A flag that, once set, ends the Expert's search under way with the best move found so far
    // (a "stop", or the end of the input); null for none.
    void setCancel(const std::atomic<bool>* cancel) { lineUp_.expert().setCancel(cancel); }
    // The game so far, if a "new" command started one.
    const std::optional<Position>& position() const { return position_; }

private:
    std::string play(const Play& play);
    std::string go(const Go& go);

    std::optional<Position> position_;
    LcgRandom random_;
    ComputerLineUp lineUp_;
    bool quitting_ = false;
};

} // namespace avix::protocol
