// BoardBuild: the real main window sets up a board of each size, builds it with its progress texts
// and paints it for the first time, all on Qt's offscreen platform.
#include "bench/BoardBuildBench.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchBoards.h"
#include "bench/BenchWindow.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/MessageWindow.h"
#include "ui/QuietServices.h"

namespace avix::bench {
namespace {

// Making the window and taking it down again lie outside the timed region: a pause costs well under
// a microsecond against milliseconds of building.
void boardBuild(benchmark::State& state, BenchBoard size)
{
    test::TempFolder folder;
    copyPictures(folder.path());
    QuietServices platform(QString::fromStdString(folder.path()));
    bool built = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<MainWindow> window = readyWindow(platform, size);
        state.ResumeTiming();

        const bool setUp = window->setupBeforeStart();
        if (setUp)
            window->startGame();
        platform.runSteps();
        window->repaint(); // the first paint of the whole board, done now rather than at the next event

        state.PauseTiming();
        const Board& board = window->game().position().board();
        built = built && setUp && board.cols() == size.cols && board.rows() == size.rows
                && !window->messageWindow().isLoaded();
        dispose(window);
        state.ResumeTiming();
    }
    if (!built)
        state.SkipWithError("the window did not build a board of this size");
    state.counters["squares"] = size.cols * size.rows;
    state.counters["boxes"] = platform.messageBoxes();
}

} // namespace

void registerBoardBuildBenchmarks()
{
    for (const BenchBoard& size : kBenchBoards)
        benchmark::RegisterBenchmark(("BoardBuild/" + size.name()).c_str(), boardBuild, size)
            ->Unit(benchmark::kMillisecond);
}

} // namespace avix::bench
