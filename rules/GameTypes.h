// Small value types of the board shared by the rules, the players, the game and its windows.
#pragma once

namespace avix {

// What lies on a square; the numbers are the board array's own.
enum class Letter : unsigned char { None = 0, S = 1, O = 2 };

enum class Player { One = 1, Two = 2 };

// A match line in board coordinates (twips from the board's top-left corner), end S to end S.
struct MatchLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const MatchLine&) const = default;
};

} // namespace avix
