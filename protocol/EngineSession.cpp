// Carrying out protocol commands on the session's position.
#include "protocol/EngineSession.h"

#include <type_traits>

namespace avix::protocol {

namespace {
const char* letterWord(Letter letter) { return letter == Letter::S ? "S" : "O"; }
constexpr const char* kNoGame = "error no game; start one with new ROWS COLS";
} // namespace

std::optional<std::string> EngineSession::answer(std::string_view line) { return answer(parse(line)); }

std::optional<std::string> EngineSession::answer(const Command& command)
{
    return std::visit(
        [this](const auto& c) -> std::optional<std::string> {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Blank> || std::is_same_v<T, Stop>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, Refusal>) {
                return "error " + c.reason;
            } else if constexpr (std::is_same_v<T, NewGame>) {
                position_.emplace(c.rows, c.cols);
                // The Expert reads a large board now, so that its first move starts at once.
                lineUp_.expert().lookAt(*position_);
                return "ok";
            } else if constexpr (std::is_same_v<T, Play>) {
                return play(c);
            } else if constexpr (std::is_same_v<T, Go>) {
                return go(c);
            } else if constexpr (std::is_same_v<T, Threads>) {
                lineUp_.expert().setThreads(c.count);
                return "ok";
            } else if constexpr (std::is_same_v<T, Help>) {
                return helpText();
            } else if constexpr (std::is_same_v<T, Seed>) {
                random_ = LcgRandom(c.value);
                return "ok";
            } else {
                static_assert(std::is_same_v<T, Quit>);
                quitting_ = true;
                return "ok";
            }
        },
        command);
}

std::string EngineSession::play(const Play& p)
{
    if (!position_)
        return kNoGame;
    if (!position_->onBoard(p.row, p.col))
        return "error square " + std::to_string(p.row) + " " + std::to_string(p.col) + " is off the "
               + std::to_string(position_->rows()) + " x " + std::to_string(position_->cols()) + " board";
    const Move move{position_->index(p.row, p.col), p.letter};
    if (!position_->legal(move))
        return "error square " + std::to_string(p.row) + " " + std::to_string(p.col) + " is taken";
    const MoveResult result = position_->apply(move);
    lineUp_.expert().placed(move);
    // The session never undoes, so it keeps no history.
    position_->forgetMoves();
    return "ok " + std::to_string(result.lines());
}

std::string EngineSession::go(const Go& g)
{
    if (!position_)
        return kNoGame;
    if (position_->full())
        return "error the board is full";
    ExpertPlayer& expert = lineUp_.expert();
    const ExpertPlayer::Budget budget = expert.budget();
    if (g.movetimeMs > 0)
        expert.setBudget(ExpertPlayer::timeOnly(std::chrono::milliseconds(g.movetimeMs)));
    const Move move = lineUp_.choose(g.level, *position_, random_);
    expert.setBudget(budget);
    if (!position_->legal(move))
        return "error no move found";
    return "move " + std::to_string(position_->rowOf(move.square)) + " " + std::to_string(position_->colOf(move.square))
           + " " + letterWord(move.letter);
}

} // namespace avix::protocol
