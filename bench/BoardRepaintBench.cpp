// BoardRepaint: one square's repaint on a 4K screen's board (144 x 78) after a long game has drawn
// 14,000 match lines; a computer placement repaints its square up to seven times. And two squares
// at opposite corners in one repaint, as a placement far from the last one asks for (the new
// square and the last move's marker).
#include "bench/BoardRepaintBench.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include "platform/WindowSystem.h"
#include "tests/support/ManyLines.h"
#include "ui/BoardWidget.h"

namespace avix::bench {
namespace {

void boardRepaint(benchmark::State& state, int cols, int rows, int lines)
{
    BoardWidget board;
    board.resize(pixelsFromTwips(cols * geometry::kCellSize + 30), pixelsFromTwips(rows * geometry::kCellSize + 50));
    board.setGrid(rows, cols, QColor(128, 128, 128));
    test::fillWithMatchLines(board, lines);
    // A square in the middle of the board, where the lines are as thick as anywhere.
    const QRect square = board.squareRect((rows / 2) * cols + cols / 2);
    QImage image(square.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        board.render(&image, QPoint(), QRegion(square));
        benchmark::DoNotOptimize(image.constBits());
    }
    if (board.matchLineCount() != lines)
        state.SkipWithError("the board does not hold the lines it was given");
    state.counters["lines"] = board.matchLineCount();
}

void twoFarSquares(benchmark::State& state, int cols, int rows, int lines)
{
    BoardWidget board;
    board.resize(pixelsFromTwips(cols * geometry::kCellSize + 30), pixelsFromTwips(rows * geometry::kCellSize + 50));
    board.setGrid(rows, cols, QColor(128, 128, 128));
    test::fillWithMatchLines(board, lines);
    const QRegion squares = QRegion(board.squareRect(0)) + QRegion(board.squareRect(rows * cols - 1));
    QImage image(board.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        board.render(&image, squares.boundingRect().topLeft(), squares);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (squares.rectCount() != 2)
        state.SkipWithError("the two squares do not make two areas");
}

} // namespace

void registerBoardRepaintBenchmarks()
{
    benchmark::RegisterBenchmark("BoardRepaint/144x78/14000lines", boardRepaint, 144, 78, 14000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BoardRepaint/144x78/14000lines/twoFarSquares", twoFarSquares, 144, 78, 14000)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace avix::bench
