// The Expert's benchmarks, on positions reached by safe moves as the Expert's games reach them.
#include "bench/ExpertBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/BenchSlice.h"
#include "game/ExpertPlayer.h"
#include "game/PlanGrid.h"
#include "game/SafePlayer.h"
#include "core/LcgRandom.h"

namespace avix::bench {
namespace {

enum class Phase { Opening, Middle, Endgame };

struct ExpertBoard {
    int rows, cols;
    std::string name() const { return std::to_string(rows) + "x" + std::to_string(cols); }
};
// The tournament's larger board, and the 4K screen's board (78 rows of 144 squares).
constexpr ExpertBoard kExpertBoards[] = {{12, 20}, {78, 144}};

std::string boardName(const ExpertBoard& b) { return b.rows == 78 ? "144x78" : b.name(); }

// Safe moves (every match taken first) from an empty board: a few for the opening, down to half
// the board for the middle, and until no safe square is left for the endgame, where every move
// hands something over and the Expert searches sacrifices.
Position prepared(const ExpertBoard& size, Phase phase)
{
    Board board(size.rows, size.cols);
    PlanGrid grid(board, 0, 0);
    LcgRandom random(21);
    const int squares = board.squares();
    auto done = [&] {
        switch (phase) {
        case Phase::Opening: return grid.emptyCount() <= squares - squares / 20;
        case Phase::Middle: return grid.emptyCount() <= squares / 2;
        case Phase::Endgame: return grid.safeCells().empty() && grid.scoringCells().empty();
        }
        return true;
    };
    while (!done() && grid.emptyCount() > 0) {
        grid.takeChain();
        if (grid.safeCells().empty())
            break;
        const auto& safe = grid.safeCells();
        const PlanGrid::Cell c =
            safe[static_cast<std::size_t>(random.next() * static_cast<float>(safe.size())) % safe.size()];
        grid.play(c, grid.safeLetter(c));
    }
    for (int square = 0; square < squares; ++square)
        board.set(square, grid.at(grid.cellOf(square)));
    return Position(board);
}

void expertMove(benchmark::State& state, ExpertBoard size, Phase phase)
{
    const Position position = prepared(size, phase);
    if (position.full()) {
        state.SkipWithError("the prepared position has no empty square");
        return;
    }
    ExpertPlayer expert;
    double slowest = 0;
    for (auto _ : state) {
        LcgRandom random(5);
        const auto started = std::chrono::steady_clock::now();
        const Move move = expert.choose(position, random);
        slowest = std::max(
            slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (!position.legal(move)) {
            state.SkipWithError("the Expert chose no legal move");
            return;
        }
        benchmark::DoNotOptimize(move);
    }
    state.counters["slowest_ms"] = slowest;
}

// A pair of whole games against the yardstick player, the Expert moving first in one and second
// in the other: the mean of all the Expert's moves and the slowest of them. The smoke test's
// slice plays only the first few placements of each game.
void expertGame(benchmark::State& state)
{
    double totalMs = 0, slowest = 0;
    long long moves = 0;
    const int slice = benchSlice();
    for (auto _ : state) {
        for (Player expertSide : {Player::One, Player::Two}) {
            LcgRandom random(expertSide == Player::One ? 1001 : 1002);
            Position position(12, 20);
            ExpertPlayer expert;
            for (int placed = 0; !position.full() && (slice == 0 || placed < slice); ++placed) {
                Move move;
                if (position.toMove() == expertSide) {
                    const auto started = std::chrono::steady_clock::now();
                    move = expert.choose(position, random);
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                    totalMs += ms;
                    slowest = std::max(slowest, ms);
                    ++moves;
                } else {
                    move = SafePlayer::choose(position, random);
                }
                if (!position.apply(move).placed) {
                    state.SkipWithError("a player chose no legal move");
                    return;
                }
            }
        }
    }
    state.counters["mean_move_ms"] = moves > 0 ? totalMs / static_cast<double>(moves) : 0;
    state.counters["slowest_ms"] = slowest;
}

} // namespace

void registerExpertBenchmarks()
{
    const struct {
        const char* name;
        Phase phase;
    } phases[] = {{"opening", Phase::Opening}, {"middle", Phase::Middle}, {"endgame", Phase::Endgame}};
    for (const ExpertBoard& size : kExpertBoards)
        for (const auto& p : phases)
            benchmark::RegisterBenchmark(("ExpertMove/" + boardName(size) + "/" + p.name).c_str(), expertMove, size,
                                         p.phase)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExpertGame/12x20", expertGame)->Unit(benchmark::kMillisecond);
}

} // namespace avix::bench
