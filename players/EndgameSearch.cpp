// Alpha-beta over whole turns with a transposition table, for the endgame and for exact values.
#include "players/EndgameSearch.h"

#include <algorithm>

namespace avix {

namespace {

constexpr int kInfinity = 1 << 28;
constexpr int kDeepest = 64;
// Chains of matches add plies without adding depth.
constexpr std::size_t kDeepestPly = 512;
// The most safe moves a turn inside the search looks at, and the most at the root.
constexpr std::size_t kSafeMovesInside = 24;
constexpr std::size_t kSafeMovesAtRoot = 600;

using Bound = TranspositionTable::Bound;

} // namespace

EndgameSearch::EndgameSearch(PlanGrid& grid, TranspositionTable& table)
    : grid_(grid)
    , table_(table)
    , moves_(grid)
    , symmetry_(grid)
    , plies_(kDeepestPly)
{
}

int EndgameSearch::play(const GridMove& move)
{
    const int matches = grid_.play(move.cell, move.letter);
    symmetry_.toggle(keys_, move.cell, move.letter);
    played_.push_back(move);
    return matches;
}

void EndgameSearch::undo()
{
    const GridMove move = played_.back();
    played_.pop_back();
    symmetry_.toggle(keys_, move.cell, move.letter);
    grid_.undo();
}

int EndgameSearch::child(const GridMove& move, int depth, int ply, int alpha, int beta)
{
    const int mover = grid_.mover();
    const int gain = play(move) * TurnMoves::kMatch;
    int value;
    if (grid_.mover() == mover)
        value = gain + search(depth, ply + 1, alpha - gain, beta - gain);
    else
        value = -search(depth - 1, ply + 1, -beta, -alpha);
    undo();
    return value;
}

// The table's best move for this position first, carried back from the canonical orientation.
void EndgameSearch::probeOrder(const TranspositionTable::Entry* entry, int which, std::vector<GridMove>& moves) const
{
    if (!entry || entry->cell < 0)
        return;
    const GridMove best{symmetry_.backward(which, entry->cell), static_cast<Letter>(entry->letter)};
    const auto at = std::find(moves.begin(), moves.end(), best);
    if (at != moves.end())
        std::rotate(moves.begin(), at, at + 1);
}

int EndgameSearch::search(int depth, int ply, int alpha, int beta)
{
    if (stop_->reachedNow())
        return 0;
    if (grid_.emptyCount() == 0)
        return 0;
    if (static_cast<std::size_t>(ply) >= plies_.size()) {
        horizon_ = true;
        return moves_.judge();
    }
    std::vector<GridMove>& moves = plies_[static_cast<std::size_t>(ply)];
    moves_.generate(depth, moves, kSafeMovesInside);
    if (moves.empty()) {
        horizon_ = true;
        return moves_.judge();
    }
    int which = 0;
    const std::uint64_t key = symmetry_.canonical(keys_, which);
    const TranspositionTable::Entry* entry = table_.find(key);
    if (entry && (entry->depth >= depth || entry->complete)) {
        const int v = entry->value;
        if (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && v >= beta)
            || (entry->bound == Bound::Upper && v <= alpha)) {
            horizon_ |= !entry->complete;
            return v;
        }
    }
    probeOrder(entry, which, moves);
    const bool outerHorizon = horizon_;
    horizon_ = false;
    const int alphaWas = alpha;
    int best = -kInfinity;
    GridMove bestMove = moves.front();
    for (std::size_t k = 0; k < moves.size(); ++k) {
        const int value = child(moves[k], depth, ply, alpha, beta);
        if (stop_->stopped())
            return 0;
        if (value > best) {
            best = value;
            bestMove = moves[k];
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta)
            break;
    }
    TranspositionTable::Entry stored;
    stored.key = key;
    stored.cell = symmetry_.forward(which, bestMove.cell);
    stored.letter = static_cast<std::uint8_t>(bestMove.letter);
    stored.value = static_cast<std::int16_t>(std::clamp(best, -30000, 30000));
    stored.depth = static_cast<std::int8_t>(std::min(depth, 127));
    stored.bound = best <= alphaWas ? Bound::Upper : best >= beta ? Bound::Lower : Bound::Exact;
    stored.complete = !horizon_;
    table_.store(stored);
    horizon_ |= outerHorizon;
    return best;
}

EndgameSearch::Outcome EndgameSearch::run(SearchStop& stop, SearchDice& dice)
{
    stop_ = &stop;
    symmetry_.keysOf(grid_, keys_);
    std::vector<GridMove> root;
    moves_.generate(1, root, kSafeMovesAtRoot, &dice);
    Outcome outcome;
    outcome.move = root.front();
    if (root.size() == 1)
        return outcome;
    for (int depth = 1; depth <= kDeepest; ++depth) {
        horizon_ = false;
        int best = -kInfinity, alpha = -kInfinity;
        std::size_t bestAt = 0;
        for (std::size_t k = 0; k < root.size(); ++k) {
            const int value = child(root[k], depth, 0, alpha, kInfinity);
            if (stop.stopped())
                break;
            if (value > best) {
                best = value;
                bestAt = k;
            }
            alpha = std::max(alpha, value);
        }
        // An unfinished depth still counts for the moves it finished, the last best among them.
        if (best > -kInfinity && (!stop.stopped() || bestAt > 0)) {
            outcome.move = root[bestAt];
            std::rotate(root.begin(), root.begin() + static_cast<std::ptrdiff_t>(bestAt),
                        root.begin() + static_cast<std::ptrdiff_t>(bestAt) + 1);
            outcome.value = best;
        }
        if (stop.stopped())
            break;
        outcome.depth = depth;
        if (!horizon_) {
            outcome.exact = true;
            break;
        }
    }
    return outcome;
}

bool EndgameSearch::solve(SearchStop& stop, int& value)
{
    stop_ = &stop;
    symmetry_.keysOf(grid_, keys_);
    horizon_ = false;
    // Every turn passes at least one square on, so this depth never cuts a line short where
    // every move is searched.
    value = search(grid_.emptyCount() + 1, 0, -kInfinity, kInfinity);
    return !stop.stopped() && !horizon_;
}

} // namespace avix
