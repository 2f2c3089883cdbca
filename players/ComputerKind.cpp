// The names of the computer players and the one place that calls each.
#include "players/ComputerKind.h"

#include <array>
#include <utility>
#include <vector>

#include "players/ParityPlayer.h"
#include "players/SafePlayer.h"

namespace avix {

namespace {

struct Named {
    std::string_view name;
    ComputerKind kind;
};

std::vector<Named> everyComputer()
{
    std::vector<Named> all;
    for (const LevelFacts& facts : kLevels)
        all.push_back({facts.name, facts.level});
    all.push_back({"safe", Planner::Safe});
    all.push_back({"parity", Planner::Parity});
    return all;
}

const std::vector<Named>& computers()
{
    static const std::vector<Named> all = everyComputer();
    return all;
}

} // namespace

std::optional<ComputerKind> computerKindNamed(std::string_view name)
{
    for (const Named& c : computers())
        if (c.name == name)
            return c.kind;
    return std::nullopt;
}

std::string_view nameOf(ComputerKind kind)
{
    for (const Named& c : computers())
        if (c.kind == kind)
            return c.name;
    return {};
}

std::string computerNames(std::string_view lastJoin)
{
    const auto& all = computers();
    std::string text;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (k > 0)
            text += k + 1 == all.size() ? lastJoin : std::string_view(", ");
        text += all[k].name;
    }
    return text;
}

Move ComputerLineUp::choose(ComputerKind kind, const Position& position, Random& random)
{
    if (const Level* level = std::get_if<Level>(&kind))
        return computer_.chooseMove(position, *level, random).move;
    switch (std::get<Planner>(kind)) {
    case Planner::Safe: return SafePlayer::choose(position, random);
    case Planner::Parity: return ParityPlayer::choose(position, random);
    }
    return {};
}

} // namespace avix
