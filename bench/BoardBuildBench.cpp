// BoardBuild: the real main window sets up a board of each size, builds it with its progress texts
// and paints it for the first time, all on Qt's offscreen platform.
#include "bench/BoardBuildBench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include <QCoreApplication>
#include <QEvent>

#include "bench/BenchBoards.h"
#include "ui/QuietServices.h"
#include "tests/support/TempFolder.h"
#include "game/BoardGeometry.h"
#include "platform/WindowSystem.h"
#include "ui/MainWindow.h"
#include "ui/MessageWindow.h"

namespace avix::bench {
namespace {

// The piece pictures and the mouse picture of the built program, so the letter buttons show what
// they show in the game; avix.cfg is then made in the scratch folder, not beside the program.
void copyPictures(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(AVIX_PROGRAM_DIR, failed)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ico" || ext == ".bmp"))
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, failed);
    }
}

// An outer window size, in pixels, in the middle of the range that gives this board.
QSize outerPixelsFor(const BenchBoard& size)
{
    const double width = size.cols * geometry::kCellSize + geometry::kCellSize / 2.0;
    const double height = (size.rows + 3) * geometry::kCellSize + geometry::kCellSize / 2.0;
    return {int(std::lround(width / kTwipsPerPixel)), int(std::lround(height / kTwipsPerPixel))};
}

// A main window shown at the outer size that gives `size`, with its first events handled.
std::unique_ptr<MainWindow> readyWindow(QuietServices& platform, const BenchBoard& size)
{
    auto window = std::make_unique<MainWindow>(platform.services());
    window->show();
    QCoreApplication::processEvents();
    const QSize outer = outerPixelsFor(size);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(outer - frame);
    QCoreApplication::processEvents();
    window->game().setPlayerNames("Bench", "Computer");
    return window;
}

void dispose(std::unique_ptr<MainWindow>& window)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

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

        const bool setUp = window->SetupBeforeStart();
        if (setUp)
            window->StartGame();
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
