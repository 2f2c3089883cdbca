// Growing one tree of whole turns: select by UCB1, expand on the second visit, play out, back up.
#include "players/TurnTree.h"

#include <algorithm>
#include <cmath>

namespace avix {

namespace {

// How far the search looks past the best mean for a move tried less often, in matches.
constexpr double kExplore = 6.0;
// A won game is worth this many matches more than a drawn one, a lost game this many less.
constexpr int kWinWorth = 8;
// The most safe moves a node of the tree looks at: a random sample of them.
constexpr std::size_t kSafeMovesInTree = 24;
// With this few empty squares, a node is solved exactly instead of played out.
constexpr int kSolvedAt = TurnMoves::kEveryMove;
// The table the solved nodes share: 2^16 entries.
constexpr int kTableBits = 16;
// On a small board, a node with this few empty squares is solved exactly when the small-board
// solver can do it within a few positions, its table (2^18 entries) kept for the whole tree.
constexpr int kSmallSolvedAt = 16;
constexpr long long kSmallPositionsPerNode = 4000;
constexpr int kSmallTableBits = 18;

} // namespace

double TurnTree::reward(int finalLead)
{
    return finalLead + (finalLead > 0 ? kWinWorth : finalLead < 0 ? -kWinWorth : 0);
}

TurnTree::TurnTree(PlanGrid& grid, const std::vector<GridMove>& rootMoves, std::uint64_t seed,
                   long long solverPositions)
    : grid_(grid)
    , moves_(grid)
    , table_(kTableBits)
    , endgame_(grid, table_)
    , dice_(seed)
    , solverLeft_(solverPositions)
{
    if (solverPositions > 0 && SmallBoardSolver::fits(grid.rows(), grid.cols()))
        small_ = std::make_unique<SmallBoardSolver>(grid.rows(), grid.cols(), kSmallTableBits);
    else if (solverPositions > 0 && SmallBoardSolver::fitsEmpty(grid))
        small_ = std::make_unique<SmallBoardSolver>(grid, kSmallTableBits);
    const int root = newNode();
    nodes_[0].mover = static_cast<std::uint8_t>(grid_.mover());
    nodes_[0].expanded = true;
    nodes_[0].firstEdge = 0;
    nodes_[0].edgeCount = static_cast<int>(rootMoves.size());
    for (const GridMove& m : rootMoves)
        edges_.push_back({m});
    (void)root;
}

int TurnTree::newNode()
{
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size()) - 1;
}

double TurnTree::meanOf(const Node& parent, const Edge& edge) const
{
    if (edge.child >= 0 && nodes_[static_cast<std::size_t>(edge.child)].proven) {
        const Node& c = nodes_[static_cast<std::size_t>(edge.child)];
        return reward(c.mover == parent.mover ? c.finalLead : -c.finalLead);
    }
    return edge.total / edge.visits;
}

// Unvisited moves first, in the order they were generated (best guess first); then UCB1.
int TurnTree::select(int node) const
{
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    const double logVisits = std::log(std::max(1, n.visits));
    int best = n.firstEdge;
    double bestBound = -1e300;
    for (int e = n.firstEdge; e < n.firstEdge + n.edgeCount; ++e) {
        const Edge& edge = edges_[static_cast<std::size_t>(e)];
        if (edge.visits == 0)
            return e;
        const double bound = meanOf(n, edge) + kExplore * std::sqrt(logVisits / edge.visits);
        if (bound > bestBound) {
            bestBound = bound;
            best = e;
        }
    }
    return best;
}

void TurnTree::expand(int node, SearchStop& stop)
{
    nodes_[static_cast<std::size_t>(node)].expanded = true;
    const int lead = grid_.moverScore() - grid_.otherScore();
    if (grid_.emptyCount() == 0) {
        nodes_[static_cast<std::size_t>(node)].proven = true;
        nodes_[static_cast<std::size_t>(node)].finalLead = lead;
        return;
    }
    if (solveSmall(node, stop))
        return;
    if (grid_.emptyCount() <= kSolvedAt) {
        int value = 0;
        if (endgame_.solve(stop, value)) {
            nodes_[static_cast<std::size_t>(node)].proven = true;
            nodes_[static_cast<std::size_t>(node)].finalLead = lead + value / TurnMoves::kMatch;
            return;
        }
    }
    const bool complete = moves_.generate(1, generated_, kSafeMovesInTree, &dice_);
    Node& n = nodes_[static_cast<std::size_t>(node)];
    n.complete = complete;
    n.firstEdge = static_cast<int>(edges_.size());
    n.edgeCount = static_cast<int>(generated_.size());
    for (const GridMove& m : generated_)
        edges_.push_back({m});
}

bool TurnTree::solveSmall(int node, SearchStop& stop)
{
    if (!small_ || solverLeft_ <= 0 || grid_.emptyCount() > kSmallSolvedAt)
        return false;
    const SmallBoardSolver::Outcome o = small_->value(grid_, std::min(solverLeft_, kSmallPositionsPerNode), stop);
    solverLeft_ -= o.positions;
    if (!o.solved)
        return false;
    Node& n = nodes_[static_cast<std::size_t>(node)];
    n.proven = true;
    n.finalLead = grid_.moverScore() - grid_.otherScore() + o.value;
    return true;
}

bool TurnTree::iterate(SearchStop& stop)
{
    path_.clear();
    const int start = grid_.placementsMade();
    int node = 0;
    int lead0 = 0;
    bool counted = true;
    for (;;) {
        if (!nodes_[static_cast<std::size_t>(node)].expanded)
            expand(node, stop);
        const Node& n = nodes_[static_cast<std::size_t>(node)];
        if (n.proven) {
            lead0 = n.mover == 0 ? n.finalLead : -n.finalLead;
            break;
        }
        if (stop.reached() || n.edgeCount == 0) {
            counted = false;
            break;
        }
        const int e = select(node);
        path_.push_back({node, e});
        grid_.play(edges_[static_cast<std::size_t>(e)].move.cell, edges_[static_cast<std::size_t>(e)].move.letter);
        if (edges_[static_cast<std::size_t>(e)].child >= 0) {
            node = edges_[static_cast<std::size_t>(e)].child;
            continue;
        }
        if (grid_.emptyCount() == 0 || edges_[static_cast<std::size_t>(e)].visits > 0) {
            const int child = newNode();
            nodes_[static_cast<std::size_t>(child)].mover = static_cast<std::uint8_t>(grid_.mover());
            edges_[static_cast<std::size_t>(e)].child = child;
            node = child;
            continue;
        }
        int score0 = 0, score1 = 0;
        counted = moves_.playout(dice_, stop, score0, score1);
        lead0 = score0 - score1;
        break;
    }
    if (counted)
        backUp(lead0);
    // Once the stop has come the tree is done, and the grid (this thread's own) is let go as it is.
    if (!stop.stopped())
        grid_.takeBack(grid_.placementsMade() - start);
    return counted;
}

// Every move on the path gets the playout's reward from its mover's side; a node whose moves
// are every legal move and all proven is proven too, worth the best of them.
void TurnTree::backUp(int lead0)
{
    for (const Step& s : path_) {
        Node& n = nodes_[static_cast<std::size_t>(s.node)];
        Edge& e = edges_[static_cast<std::size_t>(s.edge)];
        ++n.visits;
        ++e.visits;
        e.total += reward(n.mover == 0 ? lead0 : -lead0);
    }
    for (auto s = path_.rbegin(); s != path_.rend(); ++s) {
        Node& n = nodes_[static_cast<std::size_t>(s->node)];
        if (!n.complete || n.proven)
            break;
        int best = 0;
        bool all = true;
        for (int e = n.firstEdge; e < n.firstEdge + n.edgeCount && all; ++e) {
            const int c = edges_[static_cast<std::size_t>(e)].child;
            if (c < 0 || !nodes_[static_cast<std::size_t>(c)].proven) {
                all = false;
                break;
            }
            const Node& child = nodes_[static_cast<std::size_t>(c)];
            const int lead = child.mover == n.mover ? child.finalLead : -child.finalLead;
            best = e == n.firstEdge ? lead : std::max(best, lead);
        }
        if (!all)
            break;
        n.proven = true;
        n.finalLead = best;
    }
}

long long TurnTree::grow(SearchStop& stop)
{
    long long counted = 0;
    while (!stop.reached() && !nodes_[0].proven)
        counted += iterate(stop);
    return counted;
}

std::vector<TurnTree::Tally> TurnTree::rootTallies() const
{
    std::vector<Tally> tallies;
    const Node& root = nodes_[0];
    for (int e = root.firstEdge; e < root.firstEdge + root.edgeCount; ++e) {
        const Edge& edge = edges_[static_cast<std::size_t>(e)];
        Tally t;
        t.visits = edge.visits;
        t.total = edge.total;
        if (edge.child >= 0 && nodes_[static_cast<std::size_t>(edge.child)].proven) {
            const Node& c = nodes_[static_cast<std::size_t>(edge.child)];
            t.proven = true;
            t.finalLead = c.mover == root.mover ? c.finalLead : -c.finalLead;
        }
        tallies.push_back(t);
    }
    return tallies;
}

} // namespace avix
