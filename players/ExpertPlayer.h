// The Expert: while safe squares remain, a tree search over whole turns on every thread it is
// given (each chain of matches one move, declining its last match another), positions near the
// end solved exactly; once none remain, alpha-beta over whole turns with a transposition table.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "rules/Position.h"

namespace avix {

class PlanGrid;
class Random;
class SearchDice;
class SearchThreads;
class SmallBoardSolver;

class ExpertPlayer {
public:
    // The work allowed for one move on each thread, counted in letters placed and taken back:
    // the count keeps the choice the same from run to run and machine to machine for the same
    // number of threads. The clock stops the search when it comes first. The default is the
    // engine's and the tournament's: a million placements (on one core about 165 ms of the game's
    // 200 ms in the opening of 7 x 11 and 12 x 20) and no clock.
    struct Budget {
        long long placements = 1'000'000;
        std::chrono::milliseconds stop{std::chrono::hours(24)};
    };
    // Work enough that only the clock stops the search: for a time a move.
    static Budget timeOnly(std::chrono::milliseconds time) { return {kUnlimited, time}; }
    static constexpr long long kUnlimited = 1LL << 60;
    // The game's Expert thinks this long a move, on every core it may use, and less where the
    // move is certain (a solved position, one move to make).
    static constexpr std::chrono::milliseconds kGameMoveTime{200};
    static Budget gameTime() { return timeOnly(kGameMoveTime); }
    // The longest time a move that the engine and the tournament give it: ten minutes.
    static constexpr int kLongestMoveMs = 600000;

    // What the last choice looked at, for the benchmarks and the tests.
    struct Report {
        int depth = 0;            // the deepest search finished, or the playouts made
        long long placements = 0; // the work it took, on all threads together
        int value = 0;            // its judgement, in quarter matches for the player on turn
        bool exact = false;       // the search saw every line of play to the end
        int threads = 1;          // the threads that searched
        long long copiedSquares = 0; // the grid's squares (border and all) copied for them
        bool pondered = false;       // what pondering found for this position was added in
    };

    // The game's Expert: the game's time a move on every core the program may use.
    ExpertPlayer() : ExpertPlayer(gameTime(), machineThreads()) {}
    explicit ExpertPlayer(Budget budget, int threads = 1);
    ~ExpertPlayer();
    ExpertPlayer(ExpertPlayer&&) noexcept;
    ExpertPlayer& operator=(ExpertPlayer&&) noexcept;

    // The move for the player on turn; a square of -1 when the board is full. The random
    // numbers seed the search, so the same position, seed, budget and threads give the same
    // move when the budget's work, not its clock, ends the search.
    Move choose(const Position& position, Random& random);

    // Reads the board ahead of a move on it: on a very large board the first move then starts
    // searching at once (later moves read only what changed since the last one).
    void lookAt(const Position& position);
    // Tells it of a letter placed since, so that on a very large board it need not look for it.
    void placed(Move move);

    const Report& lastReport() const { return report_; }

    // Thinks on `position`, which the other side will move from, while it does: in the
    // background, on a thread of its own and the helpers, at the nice value of the thread that
    // last asked for a move. The positions its likeliest replies lead to are searched one after
    // another, and what each search found is kept by the exact position for a later choose()
    // there; nothing is used for another position. Only on the clock (on a work budget a choice
    // depends on the position alone). Any pondering under way is stopped first.
    void ponder(const Position& position);
    // Tells the pondering under way, if any, to stop, and returns at once: the searches look at
    // their cancel as often as at their clock, so it stops within moments, and the next move
    // (or pondering) waits for that before it searches. The window's thread never waits for it.
    void stopPondering();
    // Waits for the pondering under way to end: told to stop, or by itself once it has run out
    // of positions (tests, benchmarks).
    void finishPondering();
    // Whether pondering has begun searching, and whether it found something for exactly `position`.
    bool ponderingStarted() const;
    bool hasPondered(const Position& position) const;

    void setBudget(Budget budget) { budget_ = budget; }
    const Budget& budget() const { return budget_; }
    // Also starts the helper threads the count asks for, on the calling thread, so that the
    // first move finds them ready; the game's Expert starts its own at its first move instead,
    // on the lowered thread that searches.
    void setThreads(int threads);
    int threads() const { return threads_; }
    // The helper threads started in all: kept from move to move, so a second thread is started
    // once, by the first move that searches on two.
    int threadsStarted() const;
    // A flag that, once set, ends the search under way soon with the best move found so far.
    void setCancel(const std::atomic<bool>* cancel) { moveCancel_ = cancel; }

    static int machineThreads();
    static constexpr int kMostThreads = 64;
    static int clampThreads(int threads) { return threads < 1 ? 1 : threads > kMostThreads ? kMostThreads : threads; }

    // One match in the search's units.
    static constexpr int kMatch = 4;

private:
    using Clock = std::chrono::steady_clock;
    struct Pondered;
    struct Ponder;
    struct BesideSolver;
    Move search(const Position& position, std::uint64_t seed, Clock::time_point deadline, const Pondered* prior,
                Pondered* keep);
    void ponderOn(Position position);
    // Stops the pondering and waits until its threads have let go of it.
    void endPondering();
    std::optional<Pondered> ponderedFor(const Position& position) const;
    PlanGrid& gridFor(const Position& position);
    SmallBoardSolver* solverFor(const PlanGrid& grid, bool small);
    Move endgameMove(PlanGrid& grid, SearchDice& dice, Clock::time_point deadline, BesideSolver* beside);
    Move endgameSearch(PlanGrid& grid, SearchDice& dice, Clock::time_point deadline, const std::atomic<bool>* settled);
    Move treeMove(PlanGrid& grid, SearchDice& rootDice, Clock::time_point deadline, const Pondered* prior,
                  Pondered* keep, BesideSolver* beside);
    Move solvedMove(const BesideSolver& beside);
    // The helper threads, made by the first search that wants them.
    SearchThreads& helpers();

    Budget budget_;
    int threads_ = 1;
    // The cancel of the moves asked for, and that of the search under way: the move's, or the
    // pondering's while it ponders. Only the thread that holds the pondering's lock sets cancel_,
    // so pondering never touches the cancel of a move asked for meanwhile.
    const std::atomic<bool>* moveCancel_ = nullptr;
    const std::atomic<bool>* cancel_ = nullptr;
    Report report_;
    // On a large board, the grid of the last move, kept to be brought up to date.
    std::unique_ptr<PlanGrid> kept_;
    // The small-board solver of the last move that used one (kept only on the clock).
    std::unique_ptr<SmallBoardSolver> solver_;
    // The tree search's helpers, made by the first move that wants them, on the thread that
    // asks (so they run at its priority); parked between moves.
    std::unique_ptr<SearchThreads> helpers_;
    // The nice value of the thread that last asked for a move, which pondering runs at.
    int searchNice_ = 0;
    std::unique_ptr<Ponder> ponder_;
};

} // namespace avix
