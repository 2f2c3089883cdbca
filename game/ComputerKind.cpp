// The names of the computer players and the one place that calls each.
#include "game/ComputerKind.h"

#include <array>

#include "game/ParityPlayer.h"
#include "game/SafePlayer.h"

namespace avix {

namespace {
constexpr std::array<std::string_view, 6> kNames{"high", "medium", "low", "expert", "safe", "parity"};
}

std::optional<ComputerKind> computerKindNamed(std::string_view name)
{
    for (std::size_t k = 0; k < kNames.size(); ++k)
        if (kNames[k] == name)
            return static_cast<ComputerKind>(k);
    return std::nullopt;
}

std::string_view nameOf(ComputerKind kind)
{
    return kNames[static_cast<std::size_t>(kind)];
}

Move ComputerLineUp::choose(ComputerKind kind, const Position& position, Random& random)
{
    switch (kind) {
    case ComputerKind::High: return computer_.chooseMove(position, 1, random).move;
    case ComputerKind::Medium: return computer_.chooseMove(position, 2, random).move;
    case ComputerKind::Low: return computer_.chooseMove(position, 3, random).move;
    case ComputerKind::Expert: return computer_.chooseMove(position, kExpertDifficulty, random).move;
    case ComputerKind::Safe: return SafePlayer::choose(position, random);
    case ComputerKind::Parity: return ParityPlayer::choose(position, random);
    }
    return {};
}

} // namespace avix
