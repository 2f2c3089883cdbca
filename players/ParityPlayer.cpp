// The parity planner: one look at each safe move's effect, and the whole chain behind each sacrifice.
#include "players/ParityPlayer.h"

#include <climits>

#include "players/ComputerPlayer.h"
#include "players/PlanGrid.h"
#include "core/Random.h"

namespace avix {

namespace {

// The safe move, from a random start, after which the opponent faces an even number of safe
// squares: with each move using up one, the opponent then runs out first.
Move parityMove(PlanGrid& grid, Random& random)
{
    const std::vector<PlanGrid::Cell> safe = grid.safeCells();
    const int n = static_cast<int>(safe.size());
    const int start = ComputerPlayer::pickPosition(n, random.next());
    Move fallback;
    for (int k = 0; k < n; ++k) {
        const PlanGrid::Cell c = safe[static_cast<std::size_t>((start + k) % n)];
        for (Letter letter : {Letter::S, Letter::O}) {
            if (grid.threatsOf(c, letter) != 0)
                continue;
            if (fallback.square < 0)
                fallback = grid.moveOf(c, letter);
            grid.play(c, letter);
            const bool even = grid.safeCells().size() % 2 == 0;
            grid.undo();
            if (even)
                return grid.moveOf(c, letter);
        }
    }
    return fallback;
}

Move smallestSacrifice(PlanGrid& grid, int squares)
{
    Move best;
    int fewest = INT_MAX;
    for (int square = 0; square < squares; ++square) {
        const PlanGrid::Cell c = grid.cellOf(square);
        if (grid.standing(c) != PlanGrid::Standing::Unsafe)
            continue;
        for (Letter letter : {Letter::S, Letter::O}) {
            const int chain = grid.chainOpenedBy(c, letter);
            if (chain < fewest) {
                fewest = chain;
                best = grid.moveOf(c, letter);
            }
        }
    }
    return best;
}

} // namespace

Move ParityPlayer::choose(const Position& position, Random& random)
{
    const Board& board = position.board();
    PlanGrid grid(board, 0, 0);
    if (grid.emptyCount() == 0)
        return {};
    if (!grid.scoringCells().empty()) {
        const PlanGrid::Cell c = grid.scoringCells().back();
        return grid.moveOf(c, grid.bestScoringLetter(c));
    }
    if (!grid.safeCells().empty())
        return parityMove(grid, random);
    return smallestSacrifice(grid, board.squares());
}

} // namespace avix
