// The Expert's benchmarks, on positions reached by safe moves as the Expert's games reach them.
#include "bench/ExpertBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/BenchSlice.h"
#include "bench/SafeFill.h"
#include "players/ExpertPlayer.h"
#include "players/SafePlayer.h"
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

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in kilobytes; 0 where there is none.
double statusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size());
    return 0;
}

// Many threads on the largest board with many empty squares: a 999 x 999 board of O's with every
// sixteenth square empty (62,376 squares, every one safe), searched on the clock on 64 threads.
// The counters are the squares of grid copied for the threads and the memory the move took at
// its peak above what the process held before (the peak is reset first where Linux allows it).
void expertCopies(benchmark::State& state)
{
    constexpr int kSide = 999, kThreads = 64;
    Board board(kSide, kSide);
    for (int square = 0; square < board.squares(); ++square)
        if (square % 16 != 0)
            board.set(square, Letter::O);
    const Position position(board);
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::milliseconds(200)), kThreads);
    expert.lookAt(position);
    double peakMb = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = statusKilobytes("VmRSS:");
        LcgRandom random(5);
        const Move move = expert.choose(position, random);
        peakMb = std::max(peakMb, (statusKilobytes("VmHWM:") - before) / 1024);
        if (!position.legal(move)) {
            state.SkipWithError("the Expert chose no legal move");
            return;
        }
    }
    state.counters["threads"] = expert.lastReport().threads;
    state.counters["copied_squares"] = static_cast<double>(expert.lastReport().copiedSquares);
    state.counters["peak_mb"] = peakMb;
}

// How long the game's Expert takes to stop pondering: it ponders the opening or the middle of a
// game with ten minutes a position, is left to it a while, and is told to stop; the time is
// that from stopPondering() until the pondering has ended, its slowest over the runs a counter.
void expertPonderStop(benchmark::State& state, ExpertBoard size, Stage stage)
{
    const Position position(safeFilled(size.rows, size.cols, stage));
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::minutes(10)), ExpertPlayer::machineThreads());
    LcgRandom random(5);
    expert.setBudget(ExpertPlayer::timeOnly(std::chrono::milliseconds(5)));
    (void)expert.choose(position, random); // the helpers started, as after the computer's first move
    expert.setBudget(ExpertPlayer::timeOnly(std::chrono::minutes(10)));
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        expert.ponder(position);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        expert.stopPondering();
        expert.finishPondering();
        slowest = std::max(
            slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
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
    for (const ExpertBoard& size : kExpertBoards)
        for (Stage stage : {Stage::Opening, Stage::Middle})
            benchmark::RegisterBenchmark(("ExpertPonderStop/" + boardName(size) + "/" + stageName(stage)).c_str(),
                                         expertPonderStop, size, stage)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    benchmark::RegisterBenchmark("ExpertCopies/999x999/64threads", expertCopies)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace avix::bench
