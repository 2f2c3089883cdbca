// EventLoopStall: the longest the window's thread goes without handling a 1 ms heartbeat while
// the real main window plays on Qt's timers, its waits set to 0: a game of the Expert against
// the safe player, who thinks a little before each placement while the Expert ponders, and one
// long turn of level 1.
#include "bench/EventLoopStallBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSlice.h"
#include "bench/BenchWindow.h"
#include "players/ComputerSide.h"
#include "players/SafePlayer.h"
#include "core/LcgRandom.h"
#include "platform/QtScheduler.h"
#include "tests/support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/MessageWindow.h"
#include "ui/QuietServices.h"

namespace avix::bench {
namespace {

// A 1 ms timer on the window's thread and the longest gap between two of its ticks.
class Heartbeat {
public:
    Heartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, static_cast<double>(since_.nsecsElapsed()) / 1e6);
            since_.restart();
        });
    }
    void start()
    {
        longestMs_ = 0;
        since_.start();
        timer_.start();
    }
    double stop()
    {
        timer_.stop();
        return longestMs_;
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    double longestMs_ = 0;
};

// The computer's own side, timed: its longest search is what the window stood still for when
// the search ran on the window's thread.
class TimedComputer final : public Contestant {
public:
    bool isComputer() const override { return true; }
    TurnChoice chooseMove(const Position& position, Level level, Random& random) override
    {
        return timed([&] { return side_.chooseMove(position, level, random); });
    }
    TurnChoice chooseMoveUnless(const Position& position, Level level, Random& random,
                                const std::atomic<bool>& cancel) override
    {
        return timed([&] { return side_.chooseMoveUnless(position, level, random, cancel); });
    }
    void ponder(const Position& position) override { side_.ponder(position); }
    // Called on the window's thread: its time is part of what the window stands still for.
    void stopPondering() override
    {
        const auto started = std::chrono::steady_clock::now();
        side_.stopPondering();
        longestStopMs_ = std::max(
            longestStopMs_,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    double longestMs() const { return longestMs_.load(); }
    double longestStopMs() const { return longestStopMs_; }
    void reset()
    {
        longestMs_ = 0;
        longestStopMs_ = 0;
    }

private:
    template <typename Search>
    TurnChoice timed(Search search)
    {
        const auto started = std::chrono::steady_clock::now();
        const TurnChoice choice = search();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (ms > longestMs_.load())
            longestMs_.store(ms);
        return choice;
    }
    ComputerSide side_;
    std::atomic<double> longestMs_{0};
    double longestStopMs_ = 0;
};

// How many of the person's placements a run may make: the whole game (or its first `most` when
// above 0), or the smoke test's slice.
int placementLimit(const Position& position, int most = 0)
{
    return benchSlice() > 0 ? benchSlice() : most > 0 ? std::min(most, position.squares()) : position.squares();
}

// The person thinks this long before each placement, while the Expert ponders.
constexpr int kPersonThinksMs = 30;

struct StallRun {
    double stallMs = 0, longestSearchMs = 0, longestStopMs = 0;
    bool played = false;
};

// Plays the person's side with `person` whenever the game waits for it, until the game is over
// or the person has placed `limit` letters; the heartbeat runs all the while.
template <typename Person>
StallRun playOn(MainWindow& window, TimedComputer& computer, Person person, int limit)
{
    Game& game = window.game();
    Heartbeat heartbeat;
    QEventLoop loop;
    int placed = 0;
    QTimer driver;
    driver.setInterval(0);
    QElapsedTimer thinking;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (game.stage() == Game::Stage::Over || (placed >= limit && game.idle())) {
            loop.quit();
            return;
        }
        if (!game.idle()) {
            thinking.invalidate();
            return;
        }
        if (!thinking.isValid())
            thinking.start();
        if (thinking.elapsed() < kPersonThinksMs)
            return;
        thinking.invalidate();
        const Move move = person(game.position());
        if (move.square < 0) {
            loop.quit();
            return;
        }
        ++placed;
        game.pressSquare(move.square, move.letter);
    });
    computer.reset();
    heartbeat.start();
    driver.start();
    loop.exec();
    StallRun run;
    run.stallMs = heartbeat.stop();
    run.longestSearchMs = computer.longestMs();
    run.longestStopMs = computer.longestStopMs();
    run.played = placed > 0;
    return run;
}

// The window set up against the computer at `level`, waits 0, the timed move window, its board
// built and painted before the heartbeat starts.
std::unique_ptr<MainWindow> gameWindow(QuietServices& platform, const BenchBoard& size, Level level,
                                       TimedComputer& computer)
{
    std::unique_ptr<MainWindow> window = readyWindow(platform, size);
    Game& game = window->game();
    game.setComputerPlayer(computer);
    game.setTwoPlayers(false);
    game.setLevel(level);
    game.setWatchComputer(false);
    game.setWaitWindowTime(0);
    if (!window->setupBeforeStart())
        return nullptr;
    window->startGame();
    while (window->messageWindow().isLoaded())
        QCoreApplication::processEvents();
    window->repaint();
    return window;
}

void report(benchmark::State& state, const StallRun& worst, bool ok)
{
    if (!ok)
        state.SkipWithError("the window did not play a game of this size");
    state.counters["stall_ms"] = worst.stallMs;
    // What the window stood still for when the search ran on its own thread.
    state.counters["longest_search_ms"] = worst.longestSearchMs;
    // The longest the window waited for the Expert to stop pondering.
    state.counters["longest_stop_ms"] = worst.longestStopMs;
}

// `most` of the person's placements, or the whole game at 0.
void expertGameStall(benchmark::State& state, BenchBoard size, int most)
{
    test::TempFolder folder;
    copyPictures(folder.path());
    TimedComputer computer; // a search may outlast its game: the scheduler goes first, waiting for it
    QtScheduler scheduler;
    QuietServices platform(QString::fromStdString(folder.path()));
    platform.useScheduler(scheduler);
    StallRun worst;
    bool ok = true;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = gameWindow(platform, size, Level::Expert, computer);
        if (!window) {
            ok = false;
            break;
        }
        LcgRandom safeRandom(7);
        const int limit = placementLimit(window->game().position(), most);
        const StallRun run = playOn(
            *window, computer, [&](const Position& p) { return SafePlayer::choose(p, safeRandom); }, limit);
        ok = ok && run.played;
        worst.stallMs = std::max(worst.stallMs, run.stallMs);
        worst.longestSearchMs = std::max(worst.longestSearchMs, run.longestSearchMs);
        worst.longestStopMs = std::max(worst.longestStopMs, run.longestStopMs);
        dispose(window);
    }
    report(state, worst, ok);
}

// Rows of S with a gap between each two, every other row empty: every gap is a match for an O, so
// one person's S on an empty row hands level 1 a turn of thousands of placements (a slice: the
// first few rows only).
Position longTurnPosition(const BenchBoard& size)
{
    Board board(size.rows, size.cols);
    const int lastRow = benchSlice() > 0 ? std::min(size.rows, benchSlice()) : size.rows;
    for (int r = 0; r < lastRow; r += 2)
        for (int c = 0; c < size.cols; c += 2)
            board.set(board.index(r, c), Letter::S);
    return Position(board);
}

void level1TurnStall(benchmark::State& state, BenchBoard size)
{
    test::TempFolder folder;
    copyPictures(folder.path());
    TimedComputer computer; // a search may outlast its game: the scheduler goes first, waiting for it
    QtScheduler scheduler;
    QuietServices platform(QString::fromStdString(folder.path()));
    platform.useScheduler(scheduler);
    StallRun worst;
    bool ok = true;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = gameWindow(platform, size, Level::High, computer);
        if (!window) {
            ok = false;
            break;
        }
        Game& game = window->game();
        game.setUpGame(longTurnPosition(size));
        const int firstEmptyRow = size.rows > 1 ? 1 : 0;
        const Move opening{game.position().index(firstEmptyRow, 0), Letter::S};
        const StallRun run = playOn(
            *window, computer, [&](const Position&) { return opening; }, 1);
        ok = ok && run.played && game.position().score(Player::Two) > 0;
        worst.stallMs = std::max(worst.stallMs, run.stallMs);
        worst.longestSearchMs = std::max(worst.longestSearchMs, run.longestSearchMs);
        dispose(window);
    }
    report(state, worst, ok);
}

} // namespace

void registerEventLoopStallBenchmarks()
{
    // The tournament's board and the 4K screen's, named as the Expert's own benchmarks name them.
    // The Expert thinks 200 ms a move: a whole 4K game would take twenty minutes, so its first 150
    // placements of each side are played, the opening and the start of the middle game.
    benchmark::RegisterBenchmark("EventLoopStall/ExpertGame/12x20", expertGameStall, BenchBoard{20, 12}, 0)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("EventLoopStall/ExpertGame/144x78", expertGameStall, BenchBoard{144, 78}, 150)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("EventLoopStall/Level1Turn/144x78", level1TurnStall, BenchBoard{144, 78})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace avix::bench
