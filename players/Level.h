// The computer's levels: three that look for a match and give up by chance, and the Expert.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace avix {

enum class Level { High, Medium, Low, Expert };

struct LevelFacts {
    Level level;
    int number;            // the level's own number: a trial gives up when Int(number x r) is not 0
    std::string_view word; // in a high score entry: "... - Difficulty: High"
    std::string_view name; // as the engine and the tournament take it: "go high"
};

inline constexpr std::array<LevelFacts, 4> kLevels{{
    {Level::High, 1, "High", "high"},
    {Level::Medium, 2, "Medium", "medium"},
    {Level::Low, 3, "Low", "low"},
    {Level::Expert, 4, "Expert", "expert"},
}};

constexpr const LevelFacts& factsOf(Level level) { return kLevels[static_cast<std::size_t>(level)]; }
constexpr int numberOf(Level level) { return factsOf(level).number; }
constexpr std::string_view wordOf(Level level) { return factsOf(level).word; }

// The level with that number; nothing for any other number.
constexpr std::optional<Level> levelNumbered(int number)
{
    for (const LevelFacts& facts : kLevels)
        if (facts.number == number)
            return facts.level;
    return std::nullopt;
}

} // namespace avix
