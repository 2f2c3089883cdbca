// The Expert's choice: the endgame search on one thread, or one tree per thread from the same
// root moves, their tallies added up in thread order so that the choice repeats exactly.
#include "players/ExpertPlayer.h"

#include <sched.h>

#include <algorithm>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "players/EndgameSearch.h"
#include "players/ExpertPonder.h"
#include "players/PlanGrid.h"
#include "players/SearchThreads.h"
#include "players/SmallBoardSolver.h"
#include "players/TurnMoves.h"
#include "players/TurnTree.h"

namespace avix {

namespace {

using Clock = std::chrono::steady_clock;

// From this many squares on, the grid is kept from move to move and brought up to date with
// the letters placed since, instead of being read afresh: on the engine's largest boards
// reading it takes longer than a short time a move. (On smaller boards it is read afresh, so
// that the order of its lists, and with it the Expert's samples, depends on the position alone.)
constexpr int kKeptGridSquares = 100'000;

// A kept grid brought up to the board: false when a letter has gone or changed (another game,
// an undo), or so many are new that reading the board afresh is as quick.
bool bringUpToDate(PlanGrid& grid, const Board& board)
{
    if (grid.rows() != board.rows() || grid.cols() != board.cols())
        return false;
    std::vector<std::pair<PlanGrid::Cell, Letter>> added;
    for (int row = 0, square = 0; row < board.rows(); ++row) {
        const PlanGrid::Cell first = grid.cellOf(square);
        for (int col = 0; col < board.cols(); ++col, ++square) {
            const Letter now = board.at(square), was = grid.at(first + col);
            if (now == was)
                continue;
            if (was != Letter::None || added.size() > static_cast<std::size_t>(board.squares() / 8))
                return false;
            added.emplace_back(first + col, now);
        }
    }
    for (const auto& [cell, letter] : added)
        grid.setLetter(cell, letter);
    return true;
}

constexpr long long kPlacementsPerSquarePlayedOut = 2;
constexpr long long kPlayoutsPerCandidate = 4;
constexpr std::size_t kSampledAtRoot = 48;
constexpr std::size_t kFewestSampled = 4;
// The endgame's table: 2^17 entries.
constexpr int kEndgameTableBits = 17;
// Each thread searches a copy of the whole grid, border and all, however few of its squares are
// empty: on a very large board, fewer threads are worth their copies.
constexpr long long kMostCopiedSquares = 4'000'000;
constexpr int kSquaresCleanedUpPerMs = 250'000;
// The endgame search reads the whole board before it starts, and on each turn it looks at it
// weighs every square that hands something over, without looking at the clock meanwhile: about
// 17 ns a square and 130 ns an unsafe square measured on a 999 x 999 board. It stops one look
// before the deadline, so that the look under way ends in time; when that leaves no time for
// its first look, a hurried move is played instead.
constexpr double kEndgameReadNsPerSquare = 25;
constexpr double kEndgameLookNsPerSquare = 160;
// A hurried sacrifice: drawn among this many squares, the chains of the few that leave the
// fewest gaps measured.
constexpr int kHurriedDrawn = 256;
constexpr std::size_t kHurriedMeasured = 16;
// On a small board with this few empty squares, perfect play is looked for first, within the
// budget's placements times this many positions (a position of the solver costs a small part
// of a placement on the grid) and half the time; the tree search takes over when it fails.
constexpr int kSolvedFrom = 20;
constexpr long long kSolverPositionsPerPlacement = 25;
// A work budget's solver stops here however much work the tree is given: 500,000 positions is
// about a third of a second, more than the game's time gives it, and enough to solve the last
// 20 squares of 7 x 11 and 12 x 20 nearly always.
constexpr long long kMostSolverPositions = 500'000;
// Where the solver takes the whole board its move is played whenever it finishes, so it may look
// four times as far: from the empty 4 x 4 board the tree played when it fell short, and lost.
constexpr long long kWholeBoardSolverTimes = 4;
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

// The time one look of the endgame search at every unsafe square takes.
Clock::duration endgameLook(const PlanGrid& grid)
{
    return std::chrono::nanoseconds(
        static_cast<long long>(kEndgameLookNsPerSquare * static_cast<double>(grid.unsafeCells().size())));
}

// Whether the endgame search can read the board and look once before it must stop.
bool endgameFits(const PlanGrid& grid, Clock::time_point stop)
{
    const auto read = std::chrono::nanoseconds(
        static_cast<long long>(kEndgameReadNsPerSquare * grid.rows() * grid.cols()));
    return Clock::now() + read + endgameLook(grid) < stop;
}

// With no time to search: every match taken, else a safe square while one is left (the last few
// squares of a board can all be safe), else the smallest chain opened among a few drawn
// sacrifices with the fewest gaps.
GridMove hurriedMove(PlanGrid& grid, SearchDice& dice)
{
    if (!grid.scoringCells().empty()) {
        const PlanGrid::Cell c = grid.scoringCells().back();
        return {c, grid.bestScoringLetter(c)};
    }
    if (const auto& safe = grid.safeCells(); !safe.empty()) {
        const PlanGrid::Cell c = safe[static_cast<std::size_t>(dice.below(static_cast<int>(safe.size())))];
        return {c, grid.safeLetter(c)};
    }
    const auto& unsafe = grid.unsafeCells();
    struct Weighed {
        GridMove move;
        int weight;
    };
    std::vector<Weighed> drawn;
    for (int k = 0; k < kHurriedDrawn; ++k) {
        const PlanGrid::Cell c = unsafe[static_cast<std::size_t>(dice.below(static_cast<int>(unsafe.size())))];
        for (Letter letter : {Letter::S, Letter::O})
            drawn.push_back({{c, letter}, grid.threatsOf(c, letter)});
    }
    const std::size_t measured = std::min(drawn.size(), kHurriedMeasured);
    std::partial_sort(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(measured), drawn.end(),
                      [](const Weighed& a, const Weighed& b) { return a.weight < b.weight; });
    drawn.resize(measured);
    for (Weighed& w : drawn)
        w.weight = grid.chainOpenedBy(w.move.cell, w.move.letter);
    return std::min_element(drawn.begin(), drawn.end(),
                            [](const Weighed& a, const Weighed& b) { return a.weight < b.weight; })
        ->move;
}

// The positions the small-board solver may look at for the budget's work: on the clock, as many
// as the time allows; on a work budget, at most kMostSolverPositions.
long long solverPositionsFor(const ExpertPlayer::Budget& budget)
{
    if (budget.placements >= ExpertPlayer::kUnlimited)
        return ExpertPlayer::kUnlimited;
    return std::min(budget.placements * kSolverPositionsPerPlacement, kMostSolverPositions);
}

// On a larger board the solver's move is played where it wins, and where it draws with no safe
// move left. Otherwise the searches take over: a move that perfect play calls no better can still
// set the opponent a harder task, and their playouts look for it (a drawn or lost game is often
// won where the opponent then goes wrong).
bool solverMovePlayed(const PlanGrid& grid, const SmallBoardSolver::Outcome& outcome, bool small, bool endgame)
{
    const int finalLead = grid.moverScore() - grid.otherScore() + outcome.value;
    return outcome.solved && (small || finalLead > 0 || (finalLead == 0 && endgame));
}

// What a move the solver found looked at: every empty square, to the end.
ExpertPlayer::Report solvedReport(const PlanGrid& grid, const SmallBoardSolver::Outcome& outcome)
{
    return {grid.emptyCount(), 0, outcome.value * ExpertPlayer::kMatch, true, 1};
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

// One thread's share of the tree search: its root tallies (none when it could not search),
// the work it took and the playouts it made.
struct ThreadSearch {
    std::vector<TurnTree::Tally> tallies;
    long long used = 0, playouts = 0;
};

// Another search's tallies of the same root moves added to `merged`.
void addIn(std::vector<TurnTree::Tally>& merged, const std::vector<TurnTree::Tally>& more)
{
    for (std::size_t k = 0; k < merged.size() && k < more.size(); ++k) {
        merged[k].visits += more[k].visits;
        merged[k].total += more[k].total;
        if (more[k].proven) {
            merged[k].proven = true;
            merged[k].finalLead = more[k].finalLead;
        }
    }
}

// The root moves' tallies of every thread that searched, added up in thread order; the work,
// playouts, threads and copied squares counted into `report`.
std::vector<TurnTree::Tally> addUp(const std::vector<ThreadSearch>& results, std::size_t moves, long long cells,
                                   ExpertPlayer::Report& report)
{
    std::vector<TurnTree::Tally> merged(moves);
    report.threads = 0;
    for (const ThreadSearch& one : results) {
        if (one.tallies.size() != moves)
            continue;
        ++report.threads;
        report.copiedSquares += cells;
        report.placements += one.used;
        report.depth += static_cast<int>(one.playouts);
        addIn(merged, one.tallies);
    }
    report.threads = std::max(report.threads, 1);
    return merged;
}

} // namespace

// On the clock with threads to spare, the small-board solver searches on a thread of its own
// for the whole time, beside the tree or the endgame search on the others, on its own copy of the
// grid. Where it finishes with a move to be played, the others stop and its move is played;
// where it does not, theirs is.
struct ExpertPlayer::BesideSolver {
    BesideSolver(SmallBoardSolver& solver, const PlanGrid& grid, long long positions, Clock::time_point deadline,
                 bool small, bool endgame)
        : solver(solver), grid(grid), positions(positions), deadline(deadline), small(small), endgame(endgame)
    {
    }
    void run(const std::atomic<bool>* cancel)
    {
        SearchStop stop(grid, kUnlimited, deadline, cancel);
        outcome = solver.solve(grid, positions, stop);
        if (played())
            settled.store(true, std::memory_order_relaxed);
    }
    bool played() const { return solverMovePlayed(grid, outcome, small, endgame); }

    SmallBoardSolver& solver;
    const PlanGrid grid;
    const long long positions;
    const Clock::time_point deadline;
    const bool small, endgame;
    SmallBoardSolver::Outcome outcome{};
    std::atomic<bool> settled{false};
};

Move ExpertPlayer::solvedMove(const BesideSolver& beside)
{
    report_ = solvedReport(beside.grid, beside.outcome);
    return beside.outcome.move;
}

// The cores this program may run on: fewer than the machine has when it is confined to some
// (taskset, a container's share), where more threads than cores only wait for each other.
int ExpertPlayer::machineThreads()
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return clampThreads(CPU_COUNT(&allowed));
#endif
    return clampThreads(static_cast<int>(std::thread::hardware_concurrency()));
}

// The pondering's state is made here, so that the threads that start and stop it never race to make it.
ExpertPlayer::ExpertPlayer(Budget budget, int threads)
    : budget_(budget)
    , threads_(clampThreads(threads))
    , ponder_(std::make_unique<Ponder>())
{
}
ExpertPlayer::~ExpertPlayer() { endPondering(); }
ExpertPlayer::ExpertPlayer(ExpertPlayer&& other) noexcept { *this = std::move(other); }

// Pondering holds on to the player it thinks for: it is stopped on both sides first.
ExpertPlayer& ExpertPlayer::operator=(ExpertPlayer&& other) noexcept
{
    if (this == &other)
        return *this;
    endPondering();
    other.endPondering();
    budget_ = other.budget_;
    threads_ = other.threads_;
    moveCancel_ = other.moveCancel_;
    cancel_ = other.cancel_;
    report_ = other.report_;
    kept_ = std::move(other.kept_);
    solver_ = std::move(other.solver_);
    helpers_ = std::move(other.helpers_);
    searchNice_ = other.searchNice_;
    ponder_ = std::move(other.ponder_);
    return *this;
}

void ExpertPlayer::setThreads(int threads)
{
    threads_ = clampThreads(threads);
    if (threads_ > 1 || helpers_)
        helpers().prepare(threads_);
}

SearchThreads& ExpertPlayer::helpers()
{
    if (!helpers_)
        helpers_ = std::make_unique<SearchThreads>();
    return *helpers_;
}

int ExpertPlayer::threadsStarted() const { return helpers_ ? helpers_->started() : 0; }

void ExpertPlayer::lookAt(const Position& position) { gridFor(position); }

void ExpertPlayer::placed(Move move)
{
    if (!kept_ || kept_->rows() * kept_->cols() < kKeptGridSquares || move.square < 0
        || move.square >= kept_->rows() * kept_->cols())
        return;
    const PlanGrid::Cell cell = kept_->cellOf(move.square);
    if (kept_->at(cell) == Letter::None && move.letter != Letter::None)
        kept_->setLetter(cell, move.letter);
}

// On the clock, the solver and its table are kept while the game goes on, so that what a move
// had no time to finish helps the next; on a work budget each move starts afresh, so that its
// choice depends on the position alone.
SmallBoardSolver* ExpertPlayer::solverFor(const PlanGrid& grid, bool small)
{
    const bool keep = budget_.placements >= kUnlimited;
    if (keep && solver_ && solver_->follows(grid))
        return solver_.get();
    solver_.reset();
    if (small)
        solver_ = std::make_unique<SmallBoardSolver>(grid.rows(), grid.cols(), kSolverTableBits);
    else
        solver_ = std::make_unique<SmallBoardSolver>(grid, kSolverTableBits);
    return solver_.get();
}

PlanGrid& ExpertPlayer::gridFor(const Position& position)
{
    const Player mover = position.toMove();
    const Player other = mover == Player::One ? Player::Two : Player::One;
    const Board& board = position.board();
    if (board.squares() >= kKeptGridSquares && kept_ && bringUpToDate(*kept_, board)) {
        kept_->restart(position.score(mover), position.score(other));
        return *kept_;
    }
    kept_ = std::make_unique<PlanGrid>(board, position.score(mover), position.score(other));
    return *kept_;
}

Move ExpertPlayer::choose(const Position& position, Random& random)
{
    const Clock::time_point deadline = Clock::now() + budget_.stop - cleanUpTime(position.squares());
    endPondering();
    if (!ponder_) // moved from, and given a move to find all the same
        ponder_ = std::make_unique<Ponder>();
    const std::lock_guard<std::mutex> busy(ponder_->busy);
    cancel_ = moveCancel_;
    searchNice_ = SearchThreads::niceOfThisThread();
    const std::optional<Pondered> prior = ponderedFor(position);
    return search(position, seedFrom(random), deadline, prior ? &*prior : nullptr, nullptr);
}

// A move's search, or one of pondering's: `prior` what pondering found for this position, `keep`
// where to keep what this search finds.
Move ExpertPlayer::search(const Position& position, std::uint64_t seed, Clock::time_point deadline,
                          const Pondered* prior, Pondered* keep)
{
    report_ = {};
    PlanGrid& grid = gridFor(position);
    if (grid.emptyCount() == 0)
        return {};
    SearchDice rootDice(seed);
    const long long solverPositions = solverPositionsFor(budget_);
    const bool small = SmallBoardSolver::fits(grid.rows(), grid.cols());
    const bool endgame = grid.safeCells().empty() || grid.emptyCount() <= TurnMoves::kEveryMove;
    std::optional<BesideSolver> beside;
    if (grid.emptyCount() <= kSolvedFrom && (small || SmallBoardSolver::fitsEmpty(grid))) {
        SmallBoardSolver* solver = solverFor(grid, small);
        const long long positions = small ? solverPositions * kWholeBoardSolverTimes : solverPositions;
        if (budget_.placements >= kUnlimited && threads_ > 1) {
            beside.emplace(*solver, grid, positions, deadline, small, endgame);
        } else {
            // One thread, or a work budget: the solver first, for half the time.
            const Clock::time_point now = Clock::now();
            SearchStop stop(grid, budget_.placements, now + (std::max(deadline, now) - now) / 2, cancel_);
            const SmallBoardSolver::Outcome outcome = solver->solve(grid, positions, stop);
            if (solverMovePlayed(grid, outcome, small, endgame)) {
                report_ = solvedReport(grid, outcome);
                return outcome.move;
            }
        }
    }
    BesideSolver* alongside = beside ? &*beside : nullptr;
    const Move move = endgame ? endgameMove(grid, rootDice, deadline, alongside)
                              : treeMove(grid, rootDice, deadline, prior, keep, alongside);
    // Every search leaves the grid as it found it; were one not to, the board is read afresh.
    if (grid.placementsMade() != 0)
        kept_.reset();
    return move;
}

Move ExpertPlayer::endgameMove(PlanGrid& grid, SearchDice& dice, Clock::time_point deadline, BesideSolver* beside)
{
    if (!beside)
        return endgameSearch(grid, dice, deadline, nullptr);
    Move found;
    helpers().run(2, [&](int share) {
        if (share == 1)
            beside->run(cancel_);
        else
            found = endgameSearch(grid, dice, deadline, &beside->settled);
    });
    return beside->played() ? solvedMove(*beside) : found;
}

Move ExpertPlayer::endgameSearch(PlanGrid& grid, SearchDice& dice, Clock::time_point deadline,
                                 const std::atomic<bool>* settled)
{
    const Clock::time_point lastLook = deadline - endgameLook(grid);
    if (!endgameFits(grid, lastLook)) {
        const GridMove move = hurriedMove(grid, dice);
        return grid.moveOf(move.cell, move.letter);
    }
    TranspositionTable table(kEndgameTableBits);
    EndgameSearch search(grid, table);
    SearchStop stop(grid, budget_.placements, lastLook, cancel_);
    stop.alsoWatch(settled);
    const EndgameSearch::Outcome outcome = search.run(stop, dice);
    report_ = {outcome.depth, stop.used(), outcome.value, outcome.exact, 1};
    return grid.moveOf(outcome.move.cell, outcome.move.letter);
}

Move ExpertPlayer::treeMove(PlanGrid& grid, SearchDice& rootDice, Clock::time_point deadline, const Pondered* prior,
                            Pondered* keep, BesideSolver* beside)
{
    // As many candidates as the work gives a few playouts each: a playout costs about a
    // placement per empty square, and early on the safe moves are much alike anyway.
    const long long squares = grid.emptyCount();
    // More threads help only when a thread's share of the work finishes a few playouts.
    const bool playoutsFit = squares * kPlacementsPerSquarePlayedOut * kPlayoutsPerCandidate <= budget_.placements;
    // With the solver beside them, the trees leave it a thread of its own, the last.
    const int treeThreads =
        playoutsFit ? static_cast<int>(std::clamp<long long>(kMostCopiedSquares / std::max(1LL, grid.cellCount()), 1,
                                                             beside ? threads_ - 1 : threads_))
                    : 1;
    const int threads = beside ? treeThreads + 1 : treeThreads;
    const long long work = std::min(budget_.placements, kUnlimited / kMostThreads) * treeThreads;
    const auto candidates = static_cast<std::size_t>(std::clamp<long long>(
        work / (squares * kPlacementsPerSquarePlayedOut * kPlayoutsPerCandidate), kFewestSampled, kSampledAtRoot));
    // Where pondering searched this position, its root moves again, and its tallies added in.
    const bool resumed = prior && !prior->root.empty() && prior->tallies.size() == prior->root.size();
    std::vector<GridMove> root;
    if (resumed)
        root = prior->root;
    else
        TurnMoves(grid).generate(1, root, candidates, &rootDice);
    // When not even one playout fits in the work, or the time is gone already, the best guess
    // of the move order stands.
    if (root.size() == 1 || squares * kPlacementsPerSquarePlayedOut > budget_.placements || Clock::now() >= deadline)
        return grid.moveOf(root.front().cell, root.front().letter);

    const std::uint64_t seed = rootDice.roll() | (static_cast<std::uint64_t>(rootDice.roll()) << 32);
    const long long solverPositions = solverPositionsFor(budget_);
    std::vector<ThreadSearch> results(static_cast<std::size_t>(threads));
    // Each thread copies the grid for itself, all from the one left untouched meanwhile. A thread
    // that cannot have its copy (memory refused) leaves its tallies empty and adds nothing.
    auto search = [&](int t) {
        if (beside && t == threads - 1) {
            beside->run(cancel_);
            return;
        }
        ThreadSearch& result = results[static_cast<std::size_t>(t)];
        try {
            PlanGrid own(grid);
            TurnTree tree(own, root, seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(t), solverPositions);
            SearchStop stop(own, budget_.placements, deadline, cancel_);
            if (beside)
                stop.alsoWatch(&beside->settled);
            result.playouts = tree.grow(stop);
            result.used = stop.used();
            result.tallies = tree.rootTallies();
        } catch (const std::bad_alloc&) {
            result.tallies.clear();
        }
    };
    if (threads > 1)
        helpers().run(threads, search);
    else
        search(0);

    std::vector<TurnTree::Tally> merged = addUp(results, root.size(), grid.cellCount(), report_);
    if (resumed)
        addIn(merged, prior->tallies);
    report_.pondered = resumed;
    if (keep) {
        keep->root = root;
        keep->tallies = merged;
    }
    if (beside && beside->played())
        return solvedMove(*beside);
    const std::size_t chosen = pickRootMove(merged);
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
