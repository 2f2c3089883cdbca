// Finding the S-O-S lines that a letter on a square completes, in the order they are booked.
#pragma once

#include <array>

#include "rules/Board.h"
#include "rules/GameTypes.h"

namespace avix {

// One completed line: the far square (which holds S) and the square at the line's other end
// (the S just placed, or for a placed O the S beside it). Rows and columns from 0.
struct FoundMatch {
    int farRow = 0, farCol = 0;
    int otherRow = 0, otherCol = 0;
    bool operator==(const FoundMatch&) const = default;
};

// Up to eight lines for an S, up to four for an O.
struct MatchSet {
    std::array<FoundMatch, 8> matches{};
    int count = 0;
    const FoundMatch* begin() const { return matches.data(); }
    const FoundMatch* end() const { return matches.data() + count; }
};

class MatchFinder {
public:
    // Every line that `letter` on `index` completes, reading the board as it is (the square
    // itself is not looked at, so it may be empty for a trial). An S looks up-left, up,
    // up-right, right, down-left, down, down-right, left; an O falling diagonal, vertical,
    // rising diagonal, horizontal. A line with a square off the board is skipped.
    static MatchSet find(const Board& board, int index, Letter letter);

    // Whether `letter` on `index` would complete at least one line.
    static bool any(const Board& board, int index, Letter letter);
    // Whether an S or an O on (row, col), a square on the board, would complete a line. Takes
    // the row and column because the board asks it for many squares around every placement.
    static bool eitherLetterScores(const Board& board, int row, int col);

    // The line drawn for a match: centre of the far square to centre of the other end, in twips.
    static MatchLine lineOf(const FoundMatch& match);
};

} // namespace avix
