// The Expert's endgame: alpha-beta over whole turns with iterative deepening, a transposition
// table keyed over the board's symmetries, each chain of matches taken in one go and its last
// match weighed against declining it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "players/BoardSymmetry.h"
#include "players/PlanGrid.h"
#include "players/SearchDice.h"
#include "players/SearchStop.h"
#include "players/TranspositionTable.h"
#include "players/TurnMoves.h"

namespace avix {

class EndgameSearch {
public:
    struct Outcome {
        GridMove move;
        int value = 0; // the future lead, in quarter matches for the player on turn
        int depth = 0; // the deepest search finished
        bool exact = false;
    };

    EndgameSearch(PlanGrid& grid, TranspositionTable& table);

    // The best move by iterative deepening until the search sees to the end or `stop` comes.
    // The root's safe moves are sampled with `dice`.
    Outcome run(SearchStop& stop, SearchDice& dice);
    // The exact future lead of the position for the player on turn, if `stop` allows.
    bool solve(SearchStop& stop, int& value);

private:
    int search(int depth, int ply, int alpha, int beta);
    int child(const GridMove& move, int depth, int ply, int alpha, int beta);
    int play(const GridMove& move);
    void undo();
    void probeOrder(const TranspositionTable::Entry* entry, int which, std::vector<GridMove>& moves) const;

    PlanGrid& grid_;
    TranspositionTable& table_;
    TurnMoves moves_;
    BoardSymmetry symmetry_;
    std::array<std::uint64_t, 8> keys_{};
    SearchStop* stop_ = nullptr;
    bool horizon_ = false; // some line of play was cut off by the depth
    std::vector<std::vector<GridMove>> plies_;
    std::vector<GridMove> played_;
};

} // namespace avix
