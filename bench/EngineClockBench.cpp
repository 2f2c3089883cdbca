// The engine's answer time as a program talking to it sees it: avix-engine is started, the
// position is played into it, and each "go expert" line is timed until its answer is read.
#include "bench/EngineClockBench.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "bench/BenchSlice.h"
#include "bench/SafeFill.h"

namespace avix::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The engine over two pipes: lines written to its input, lines read from its output.
class EngineProcess {
public:
    EngineProcess()
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::execl(AVIX_ENGINE, AVIX_ENGINE, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toEngine_ = in[1];
        fromEngine_ = out[0];
    }
    ~EngineProcess()
    {
        if (toEngine_ >= 0)
            ::close(toEngine_);
        if (fromEngine_ >= 0)
            ::close(fromEngine_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    bool started() const { return pid_ > 0 && toEngine_ >= 0; }

    bool send(const std::string& text)
    {
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t n = ::write(toEngine_, text.data() + written, text.size() - written);
            if (n <= 0)
                return false;
            written += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The next answer line without its line feed; empty when the engine has gone.
    std::string answer()
    {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[65536];
            const ssize_t n = ::read(fromEngine_, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int toEngine_ = -1, fromEngine_ = -1;
    std::string buffer_;
};

struct ClockBoard {
    int rows, cols;
    std::string name() const { return std::to_string(rows) + "x" + std::to_string(cols); }
};
// The largest board the engine allows, the 4K screen's and the tournament's 12 x 20.
constexpr ClockBoard kClockBoards[] = {{999, 999}, {78, 144}, {12, 20}};

// The play lines that set up a board filled by safe moves; each answers "ok 0". The smoke
// test's slice fills and plays only the first thousands of letters.
const std::string& playLines(const ClockBoard& size, Stage stage, int& plays)
{
    const int most = benchSlice() > 0 ? benchSlice() * 1000 : 0;
    struct Lines {
        std::string text;
        int plays = 0;
    };
    static std::map<std::string, Lines> made;
    Lines& lines = made[size.name() + stageName(stage)];
    if (lines.text.empty()) {
        const Board board = safeFilled(size.rows, size.cols, stage, most);
        lines.text = "new " + std::to_string(size.rows) + " " + std::to_string(size.cols) + "\n";
        for (int square = 0; square < board.squares(); ++square)
            if (board.at(square) != Letter::None) {
                lines.text += "play " + std::to_string(board.rowOf(square)) + " " + std::to_string(board.colOf(square))
                              + (board.at(square) == Letter::S ? " S\n" : " O\n");
                ++lines.plays;
            }
    }
    plays = lines.plays;
    return lines.text;
}

// One engine set up on the position, then "go expert [movetime MS]" timed again and again.
void engineGo(benchmark::State& state, ClockBoard size, Stage stage, int movetimeMs)
{
    int plays = 0;
    const std::string& setUp = playLines(size, stage, plays);
    EngineProcess engine;
    if (!engine.started()) {
        state.SkipWithError("avix-engine did not start");
        return;
    }
    // Written by a thread of its own, so that neither pipe fills while the other waits.
    std::thread writer([&] { engine.send(setUp); });
    bool setUpWell = engine.answer() == "ok";
    for (int k = 0; k < plays && setUpWell; ++k)
        setUpWell = engine.answer() == "ok 0";
    writer.join();
    if (!setUpWell) {
        state.SkipWithError("the engine did not take the position");
        return;
    }
    const std::string go = movetimeMs > 0 ? "go expert movetime " + std::to_string(movetimeMs) + "\n" : "go expert\n";
    double slowest = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        const bool sent = engine.send(go);
        const std::string answer = engine.answer();
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (!sent || answer.rfind("move ", 0) != 0) {
            state.SkipWithError(("the engine answered \"" + answer + "\"").c_str());
            break;
        }
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds * 1000);
    }
    state.counters["slowest_ms"] = slowest;
    if (movetimeMs > 0)
        state.counters["over_ms"] = slowest - movetimeMs;
    engine.send("quit\n");
}

} // namespace

void registerEngineClockBenchmarks()
{
    for (const ClockBoard& size : kClockBoards)
        for (Stage stage : {Stage::Empty, Stage::Opening, Stage::Middle, Stage::Endgame})
            for (int movetime : {0, 1, 100}) {
                const std::string name = "EngineGo/" + size.name() + "/" + stageName(stage) + "/"
                                         + (movetime > 0 ? "movetime" + std::to_string(movetime) : "budget");
                benchmark::RegisterBenchmark(name.c_str(), engineGo, size, stage, movetime)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
}

} // namespace avix::bench
