// The position's benchmarks: what a search pays per node (a move applied and undone) and per copy.
#include "bench/PositionBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/BenchBoards.h"
#include "rules/Position.h"

namespace avix::bench {
namespace {

// Half the squares filled by random moves, as in the middle of a game: the moves are kept, so a
// copy pays for them as a copy of the game's own position would.
Position halfPlayed(const BenchBoard& size)
{
    std::mt19937 bits(13);
    Position position(size.rows, size.cols);
    while (position.emptyCount() > position.squares() / 2) {
        const int square = position.emptySquares().at(static_cast<int>(bits() % position.emptyCount()));
        position.apply({square, bits() & 1 ? Letter::S : Letter::O});
    }
    return position;
}

// Every empty square with S and with O in a shuffled order, so scoring and non-scoring moves mix
// as they do in a search.
std::vector<Move> movesOn(const Position& position)
{
    std::vector<Move> moves;
    for (int k = 0; k < position.emptyCount(); ++k)
        for (Letter letter : {Letter::S, Letter::O})
            moves.push_back({position.emptySquares().at(k), letter});
    std::shuffle(moves.begin(), moves.end(), std::mt19937(5));
    return moves;
}

void positionApplyUndo(benchmark::State& state, BenchBoard size)
{
    Position position = halfPlayed(size);
    const std::vector<Move> moves = movesOn(position);
    const int undoable = position.undoableMoves();
    std::size_t next = 0;
    long lines = 0;
    for (auto _ : state) {
        const MoveResult result = position.apply(moves[next]);
        lines += result.lines();
        position.undo();
        next = next + 1 == moves.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(lines);
    if (position.undoableMoves() != undoable || position.emptyCount() != position.squares() - undoable)
        state.SkipWithError("a move was not undone");
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void positionCopy(benchmark::State& state, BenchBoard size)
{
    const Position position = halfPlayed(size);
    for (auto _ : state) {
        Position copy = position;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
    state.counters["moves kept"] = position.undoableMoves();
}

} // namespace

void registerPositionBenchmarks()
{
    for (const BenchBoard& size : kBenchBoards)
        benchmark::RegisterBenchmark(("PositionApplyUndo/" + size.name()).c_str(), positionApplyUndo, size);
    for (const BenchBoard& size : kBenchBoards)
        benchmark::RegisterBenchmark(("PositionCopy/" + size.name()).c_str(), positionCopy, size)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace avix::bench
