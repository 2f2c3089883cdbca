// Finding S-O-S lines around a square.
#include "rules/MatchFinder.h"

#include "rules/BoardGeometry.h"

namespace avix {

namespace {

struct Step {
    int dr, dc;
};

// For an S: the neighbour one step away must be O, the far square two steps away S.
constexpr std::array<Step, 8> kSDirections{{
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, 1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, -1},
}};

// For an O: the square one step this way and the one step the opposite way must both be S.
constexpr std::array<Step, 4> kOLines{{
    {-1, -1},
    {-1, 0},
    {-1, 1},
    {0, 1},
}};

// Calls onMatch for each completed line in booking order; stops when onMatch returns false.
template <typename OnMatch>
void forEachMatch(const Board& board, int r, int c, Letter letter, OnMatch onMatch)
{
    if (letter == Letter::S) {
        for (const Step& s : kSDirections) {
            if (board.letterOrNone(r + s.dr, c + s.dc) != Letter::O)
                continue;
            const int farRow = r + 2 * s.dr, farCol = c + 2 * s.dc;
            if (board.letterOrNone(farRow, farCol) == Letter::S && !onMatch(FoundMatch{farRow, farCol, r, c}))
                return;
        }
    } else if (letter == Letter::O) {
        for (const Step& s : kOLines) {
            const int firstRow = r + s.dr, firstCol = c + s.dc;
            if (board.letterOrNone(firstRow, firstCol) != Letter::S)
                continue;
            const int farRow = r - s.dr, farCol = c - s.dc;
            if (board.letterOrNone(farRow, farCol) == Letter::S
                && !onMatch(FoundMatch{farRow, farCol, firstRow, firstCol}))
                return;
        }
    }
}

template <typename OnMatch>
void forEachMatch(const Board& board, int index, Letter letter, OnMatch onMatch)
{
    if (board.validIndex(index))
        forEachMatch(board, board.rowOf(index), board.colOf(index), letter, onMatch);
}

bool anyAt(const Board& board, int row, int col, Letter letter)
{
    bool found = false;
    forEachMatch(board, row, col, letter, [&found](const FoundMatch&) {
        found = true;
        return false;
    });
    return found;
}

} // namespace

MatchSet MatchFinder::find(const Board& board, int index, Letter letter)
{
    MatchSet set;
    forEachMatch(board, index, letter, [&set](const FoundMatch& m) {
        set.matches[static_cast<std::size_t>(set.count++)] = m;
        return true;
    });
    return set;
}

bool MatchFinder::any(const Board& board, int index, Letter letter)
{
    return board.validIndex(index) && anyAt(board, board.rowOf(index), board.colOf(index), letter);
}

bool MatchFinder::eitherLetterScores(const Board& board, int row, int col)
{
    return anyAt(board, row, col, Letter::S) || anyAt(board, row, col, Letter::O);
}

MatchLine MatchFinder::lineOf(const FoundMatch& m)
{
    return {geometry::squareCentreX(m.farCol), geometry::squareCentreY(m.farRow), geometry::squareCentreX(m.otherCol),
            geometry::squareCentreY(m.otherRow)};
}

} // namespace avix
