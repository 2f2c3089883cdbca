// avix-bench: runs every benchmark of the game on Qt's offscreen platform.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BoardBuildBench.h"
#include "bench/BoardRepaintBench.h"
#include "bench/EngineBench.h"
#include "bench/EngineClockBench.h"
#include "bench/EventLoopStallBench.h"
#include "bench/ExpertBench.h"
#include "bench/NetworkLineBench.h"
#include "bench/PositionBench.h"
#include "bench/SettingsBench.h"
#include "bench/UndoRedoBench.h"

namespace {

// The offscreen platform says on every window that it cannot raise it or pass on size hints;
// those lines would bury the table. Everything else Qt says still goes to the terminal.
QtMessageHandler qtDefault = nullptr;
void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    qtDefault(type, context, message);
}

// The reporter the command line asks for, counting the benchmarks that reported an error, so a
// benchmark that no longer measures what it says fails the run (and the smoke test) instead of
// leaving one line among many.
class ErrorCountingReporter final : public benchmark::BenchmarkReporter {
public:
    ErrorCountingReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            errors += run.error_occurred;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int errors = 0;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

} // namespace

int main(int argc, char* argv[])
{
    // The board is built and painted offscreen whatever display the shell has: the figures must
    // not depend on a window manager or a remote display. The one screen is 5120 x 2880, so that
    // the 144 x 78 board fits on it whole.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" AVIX_OFFSCREEN_SCREEN);
    qtDefault = qInstallMessageHandler(dropOffscreenNotes);
    QApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    avix::bench::registerEngineBenchmarks();
    avix::bench::registerPositionBenchmarks();
    avix::bench::registerExpertBenchmarks();
    avix::bench::registerEngineClockBenchmarks();
    avix::bench::registerBoardBuildBenchmarks();
    avix::bench::registerBoardRepaintBenchmarks();
    avix::bench::registerSettingsBenchmarks();
    avix::bench::registerEventLoopStallBenchmarks();
    avix::bench::registerUndoRedoBenchmarks();
    avix::bench::registerNetworkLineBenchmarks();
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors == 0 ? 0 : 1;
}
