// The Expert's benchmarks, on positions reached by safe moves as the Expert's games reach them.
#include "bench/ExpertBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/BenchSlice.h"
#include "bench/SafeFill.h"
#include "game/ExpertPlayer.h"
#include "game/SafePlayer.h"
#include "core/LcgRandom.h"

namespace avix::bench {
namespace {

struct ExpertBoard {
    int rows, cols;
    std::string name() const { return std::to_string(rows) + "x" + std::to_string(cols); }
};
// The tournament's larger board, and the 4K screen's board (78 rows of 144 squares).
constexpr ExpertBoard kExpertBoards[] = {{12, 20}, {78, 144}};

std::string boardName(const ExpertBoard& b) { return b.rows == 78 ? "144x78" : b.name(); }

void expertMove(benchmark::State& state, ExpertBoard size, Stage stage)
{
    const Position position(safeFilled(size.rows, size.cols, stage));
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
    for (const ExpertBoard& size : kExpertBoards)
        for (Stage stage : {Stage::Opening, Stage::Middle, Stage::Endgame})
            benchmark::RegisterBenchmark(("ExpertMove/" + boardName(size) + "/" + stageName(stage)).c_str(), expertMove,
                                         size, stage)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExpertGame/12x20", expertGame)->Unit(benchmark::kMillisecond);
}

} // namespace avix::bench
