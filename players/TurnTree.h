// One thread's tree search over whole turns (UCT): the playouts of TurnMoves at the leaves,
// positions near the end solved exactly, and proven values backed up the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "players/EndgameSearch.h"
#include "players/PlanGrid.h"
#include "players/SearchDice.h"
#include "players/SearchStop.h"
#include "players/SmallBoardSolver.h"
#include "players/TranspositionTable.h"
#include "players/TurnMoves.h"

namespace avix {

class TurnTree {
public:
    // What the search found for one move at the root, from the root mover's side.
    struct Tally {
        long long visits = 0;
        double total = 0;    // the sum of the rewards of its playouts
        bool proven = false; // its exact final lead is known
        int finalLead = 0;   // that lead, in matches, the scores so far included
    };

    // Reward of a final lead in matches: a won game counts for more than winning by more.
    static double reward(int finalLead);

    // `grid` is this thread's own; `rootMoves` the same list on every thread. On a small board
    // the tree's nodes are solved exactly where that takes few positions, `solverPositions` of
    // them in all.
    TurnTree(PlanGrid& grid, const std::vector<GridMove>& rootMoves, std::uint64_t seed, long long solverPositions = 0);

    // Adds playouts until `stop`; returns how many counted.
    long long grow(SearchStop& stop);
    std::vector<Tally> rootTallies() const;

private:
    struct Edge {
        GridMove move;
        int child = -1;
        int visits = 0;
        double total = 0;
    };
    struct Node {
        int firstEdge = 0;
        int edgeCount = 0;
        int visits = 0;
        std::uint8_t mover = 0;
        bool expanded = false;
        bool complete = false; // its moves are every legal move
        bool proven = false;
        int finalLead = 0; // when proven: the final lead of its mover, in matches
    };
    struct Step {
        int node, edge;
    };

    bool iterate(SearchStop& stop);
    void expand(int node, SearchStop& stop);
    int select(int node) const;
    double meanOf(const Node& parent, const Edge& edge) const;
    void backUp(int lead0);
    int newNode();
    bool solveSmall(int node, SearchStop& stop);

    PlanGrid& grid_;
    TurnMoves moves_;
    TranspositionTable table_;
    EndgameSearch endgame_;
    SearchDice dice_;
    std::unique_ptr<SmallBoardSolver> small_;
    long long solverLeft_ = 0;
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<Step> path_;
    std::vector<GridMove> generated_;
};

} // namespace avix
