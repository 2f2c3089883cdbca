// UndoRedo: on the real main window with a 4K screen's board (78 rows of 144 squares), half full,
// one press of Undo takes back the person's placement with the computer's whole answer, and one
// press of Redo plays them again; each is timed with the repaint it causes.
#include "bench/UndoRedoBench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include <QCoreApplication>
#include <QEvent>

#include "bench/BenchWindow.h"
#include "rules/Board.h"
#include "rules/BoardGeometry.h"
#include "platform/WindowSystem.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/QuietServices.h"
#include "ui/WindowView.h"

namespace avix::bench {
namespace {

constexpr int kRows = 78, kCols = 144;

// Every pending paint done now, as the event loop does between two presses.
void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window's game against the computer on a board built at full size whose every other square
// (scattered) holds an O, shown on the board; then one press of the person's and the computer's
// answer. Returns the placements in the record, or 0 when the turn did not go as planned.
int playOneTurn(MainWindow& window, QuietServices& platform)
{
    Game& game = window.game();
    game.setTwoPlayers(false);
    game.setLevel(Level::High);
    game.setWaitWindowTime(0);
    game.setPlayerNames("Bench", "Computer");
    if (!window.setupBeforeStart())
        return 0;
    window.startGame();
    platform.runSteps();
    Board board(kRows, kCols);
    std::mt19937 bits(23);
    for (int i = 0; i < board.squares(); ++i)
        if (bits() & 1)
            board.set(i, Letter::O);
    if (!game.setUpGame(Position(board)))
        return 0;
    for (int i = 0; i < board.squares(); ++i)
        if (board.at(i) != Letter::None)
            window.view().restoreSquare(i, board.at(i));
    flush();
    // In the middle of the board, an S beside the O's.
    int square = board.index(kRows / 2, kCols / 2);
    while (board.at(square) != Letter::None)
        ++square;
    game.pressSquare(square, Letter::S);
    flush();
    const int placements = game.state().record.size();
    return game.state().record.place() == placements && placements >= 2 ? placements : 0;
}

void undoRedo(benchmark::State& state)
{
    test::TempFolder folder;
    copyPictures(folder.path());
    QuietServices platform(QString::fromStdString(folder.path()));
    auto window = std::make_unique<MainWindow>(platform.services());
    window->show();
    flush();
    const double width = kCols * geometry::kCellSize + geometry::kCellSize / 2.0;
    const double height = (kRows + 3) * geometry::kCellSize + geometry::kCellSize / 2.0;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(QSize(int(std::lround(width / kTwipsPerPixel)), int(std::lround(height / kTwipsPerPixel))) - frame);
    flush();
    const int placements = playOneTurn(*window, platform);
    if (placements == 0 || window->game().position().rows() != kRows || window->game().position().cols() != kCols) {
        state.SkipWithError("no computer answer to take back on a board of 78 x 144");
        return;
    }
    Game& game = window->game();
    const int lines = game.position().score(Player::One) + game.position().score(Player::Two);
    // Each iteration is one press: Undo and Redo in turn.
    for (auto _ : state) {
        if (game.canUndo()) {
            game.undo();
        } else {
            game.redo();
        }
        flush();
    }
    if (game.state().record.size() != placements)
        state.SkipWithError("the record lost placements on the way");
    state.counters["placements"] = placements;
    state.counters["lines"] = lines; // drawn by the turn, taken back and drawn again
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void registerUndoRedoBenchmarks()
{
    benchmark::RegisterBenchmark("UndoRedo/78x144", undoRedo)->Unit(benchmark::kMillisecond);
}

} // namespace avix::bench
