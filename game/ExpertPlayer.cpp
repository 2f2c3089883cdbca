// The Expert's choice: the endgame search on one thread, or one tree per thread from the same
// root moves, their tallies added up in thread order so that the choice repeats exactly.
#include "game/ExpertPlayer.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "core/Random.h"
#include "game/EndgameSearch.h"
#include "game/PlanGrid.h"
#include "game/SmallBoardSolver.h"
#include "game/TurnMoves.h"
#include "game/TurnTree.h"

namespace avix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kPlacementsPerSquarePlayedOut = 2;
constexpr long long kPlayoutsPerCandidate = 4;
constexpr std::size_t kSampledAtRoot = 48;
constexpr std::size_t kFewestSampled = 4;
// The endgame's table: 2^17 entries.
constexpr int kEndgameTableBits = 17;
// Each thread copies the grid: on a very large board, fewer threads are worth their copies.
constexpr long long kMostCopiedSquares = 4'000'000;
constexpr int kSquaresCleanedUpPerMs = 40'000;
// On a small board with this few empty squares, perfect play is looked for first, within the
// budget's placements times this many positions (a position of the solver costs a small part
// of a placement on the grid) and half the time; the tree search takes over when it fails.
constexpr int kSolvedFrom = 20;
constexpr long long kSolverPositionsPerPlacement = 25;
constexpr int kSolverTableBits = 20;

// After the clock stops a search, the playout under way is taken back and every thread's copy
// of the grid is let go: on a very large board that takes a few milliseconds, kept in hand.
std::chrono::milliseconds cleanUpTime(int squares)
{
    return std::chrono::milliseconds(1 + squares / kSquaresCleanedUpPerMs);
}

std::uint64_t seedFrom(Random& random)
{
    std::uint64_t seed = 0;
    for (int k = 0; k < 3; ++k)
        seed = (seed << 21) ^ static_cast<std::uint64_t>(random.next() * 2097152.0f);
    return seed * 0x9E3779B97F4A7C15ull + 1;
}

// The move with the most playouts, unless the best proven move is better than every mean.
std::size_t pickRootMove(const std::vector<TurnTree::Tally>& tallies)
{
    std::size_t chosen = 0;
    for (std::size_t k = 1; k < tallies.size(); ++k) {
        const auto& t = tallies[k];
        const auto& c = tallies[chosen];
        const double mean = t.visits ? t.total / t.visits : -1e300, chosenMean = c.visits ? c.total / c.visits : -1e300;
        if (t.visits > c.visits || (t.visits == c.visits && mean > chosenMean))
            chosen = k;
    }
    std::size_t proven = tallies.size();
    double bestMean = -1e300;
    for (std::size_t k = 0; k < tallies.size(); ++k) {
        const auto& t = tallies[k];
        if (t.proven && (proven == tallies.size() || t.finalLead > tallies[proven].finalLead))
            proven = k;
        if (!t.proven && t.visits > 0)
            bestMean = std::max(bestMean, t.total / t.visits);
    }
    if (proven < tallies.size() && TurnTree::reward(tallies[proven].finalLead) >= bestMean)
        return proven;
    return chosen;
}

} // namespace

int ExpertPlayer::machineThreads() { return clampThreads(static_cast<int>(std::thread::hardware_concurrency())); }

Move ExpertPlayer::choose(const Position& position, Random& random)
{
    const Clock::time_point deadline = Clock::now() + budget_.stop - cleanUpTime(position.squares());
    const Player mover = position.toMove();
    const Player other = mover == Player::One ? Player::Two : Player::One;
    PlanGrid grid(position.board(), position.score(mover), position.score(other));
    report_ = {};
    if (grid.emptyCount() == 0)
        return {};
    SearchDice rootDice(seedFrom(random));
    const long long solverPositions = std::min(budget_.placements, kUnlimited / kSolverPositionsPerPlacement)
                                      * kSolverPositionsPerPlacement;
    if (SmallBoardSolver::fits(grid.rows(), grid.cols()) && grid.emptyCount() <= kSolvedFrom) {
        SmallBoardSolver solver(grid.rows(), grid.cols(), kSolverTableBits);
        const Clock::time_point now = Clock::now();
        SearchStop stop(grid, budget_.placements, now + (std::max(deadline, now) - now) / 2, cancel_);
        const SmallBoardSolver::Outcome outcome = solver.solve(grid, solverPositions, stop);
        if (outcome.solved) {
            report_ = {grid.emptyCount(), 0, outcome.value * kMatch, true, 1};
            return outcome.move;
        }
    }
    const bool endgame = grid.safeCells().empty() || grid.emptyCount() <= TurnMoves::kEveryMove;
    if (endgame) {
        TranspositionTable table(kEndgameTableBits);
        EndgameSearch search(grid, table);
        SearchStop stop(grid, budget_.placements, deadline, cancel_);
        const EndgameSearch::Outcome outcome = search.run(stop, rootDice);
        report_ = {outcome.depth, stop.used(), outcome.value, outcome.exact, 1};
        return grid.moveOf(outcome.move.cell, outcome.move.letter);
    }

    // As many candidates as the work gives a few playouts each: a playout costs about a
    // placement per empty square, and early on the safe moves are much alike anyway.
    const long long squares = grid.emptyCount();
    // More threads help only when a thread's share of the work finishes a few playouts.
    const bool playoutsFit = squares * kPlacementsPerSquarePlayedOut * kPlayoutsPerCandidate <= budget_.placements;
    const int threads = playoutsFit ? static_cast<int>(
                            std::clamp<long long>(kMostCopiedSquares / std::max(1LL, squares), 1, threads_))
                                    : 1;
    const long long work = std::min(budget_.placements, kUnlimited / kMostThreads) * threads;
    const auto candidates = static_cast<std::size_t>(std::clamp<long long>(
        work / (squares * kPlacementsPerSquarePlayedOut * kPlayoutsPerCandidate), kFewestSampled, kSampledAtRoot));
    std::vector<GridMove> root;
    TurnMoves(grid).generate(1, root, candidates, &rootDice);
    // When not even one playout fits in the work, the best guess of the move order stands.
    if (root.size() == 1 || squares * kPlacementsPerSquarePlayedOut > budget_.placements)
        return grid.moveOf(root.front().cell, root.front().letter);

    const std::uint64_t seed = rootDice.roll() | (static_cast<std::uint64_t>(rootDice.roll()) << 32);
    std::vector<std::vector<TurnTree::Tally>> tallies(static_cast<std::size_t>(threads));
    std::vector<long long> used(static_cast<std::size_t>(threads)), playouts(static_cast<std::size_t>(threads));
    // Each thread copies the grid for itself, all from the one left untouched meanwhile.
    auto search = [&](int t) {
        PlanGrid own(grid);
        TurnTree tree(own, root, seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(t), solverPositions);
        SearchStop stop(own, budget_.placements, deadline, cancel_);
        playouts[static_cast<std::size_t>(t)] = tree.grow(stop);
        used[static_cast<std::size_t>(t)] = stop.used();
        tallies[static_cast<std::size_t>(t)] = tree.rootTallies();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(search, t);
    search(0);
    for (std::thread& t : pool)
        t.join();

    std::vector<TurnTree::Tally> merged(root.size());
    for (const auto& one : tallies)
        for (std::size_t k = 0; k < merged.size(); ++k) {
            merged[k].visits += one[k].visits;
            merged[k].total += one[k].total;
            if (one[k].proven) {
                merged[k].proven = true;
                merged[k].finalLead = one[k].finalLead;
            }
        }
    const std::size_t chosen = pickRootMove(merged);
    report_.threads = threads;
    for (int t = 0; t < threads; ++t) {
        report_.placements += used[static_cast<std::size_t>(t)];
        report_.depth += static_cast<int>(playouts[static_cast<std::size_t>(t)]);
    }
    const auto& c = merged[chosen];
    report_.exact = c.proven && std::all_of(merged.begin(), merged.end(), [](const auto& t) { return t.proven; });
    const int lead = grid.moverScore() - grid.otherScore();
    report_.value = (c.proven   ? c.finalLead - lead
                     : c.visits ? static_cast<int>(c.total / c.visits) - lead
                                : 0)
                    * kMatch;
    return grid.moveOf(root[chosen].cell, root[chosen].letter);
}

} // namespace avix
