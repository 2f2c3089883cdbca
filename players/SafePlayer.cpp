// The yardstick player's three rules, in order.
#include "players/SafePlayer.h"

#include <climits>

#include "players/ComputerPlayer.h"
#include "players/PlanGrid.h"
#include "core/Random.h"

namespace avix {

Move SafePlayer::choose(const Position& position, Random& random)
{
    const Board& board = position.board();
    PlanGrid grid(board, 0, 0);
    if (grid.emptyCount() == 0)
        return {};
    const auto& scoring = grid.scoringCells();
    if (!scoring.empty()) {
        const PlanGrid::Cell c = scoring[static_cast<std::size_t>(
            ComputerPlayer::pickPosition(static_cast<int>(scoring.size()), random.next()))];
        return grid.moveOf(c, grid.bestScoringLetter(c));
    }
    const auto& safe = grid.safeCells();
    if (!safe.empty()) {
        const PlanGrid::Cell c =
            safe[static_cast<std::size_t>(ComputerPlayer::pickPosition(static_cast<int>(safe.size()), random.next()))];
        const bool bothSafe = grid.threatsOf(c, Letter::S) == 0 && grid.threatsOf(c, Letter::O) == 0;
        return grid.moveOf(c, bothSafe ? ComputerPlayer::randomLetter(random.next()) : grid.safeLetter(c));
    }
    // Every square hands something over: the fewest matches, the first found from a random start.
    const int squares = board.squares();
    const int start = ComputerPlayer::pickPosition(squares, random.next());
    Move best;
    int fewest = INT_MAX;
    for (int k = 0; k < squares; ++k) {
        const PlanGrid::Cell c = grid.cellOf((start + k) % squares);
        if (grid.standing(c) != PlanGrid::Standing::Unsafe)
            continue;
        for (Letter letter : {Letter::S, Letter::O}) {
            const int handed = grid.matchesHandedOver(c, letter);
            if (handed < fewest) {
                fewest = handed;
                best = grid.moveOf(c, letter);
            }
        }
    }
    return best;
}

} // namespace avix
