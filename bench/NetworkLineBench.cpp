// NetworkPlacement/IPv4 and /IPv6: a host and a joiner in this process, connected over loopback;
// each iteration sends one placement and turns the event loop until the other side has it.
#include "bench/NetworkLineBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <memory>
#include <string>

#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"

namespace avix::bench {
namespace {

using network::NetworkLink;

// Turns the event loop until the condition holds, for at most five seconds.
template <typename Condition>
bool turnUntil(Condition condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

void networkPlacement(benchmark::State& state, const char* address)
{
    network::NetworkHost host;
    network::NetworkJoin join;
    std::unique_ptr<NetworkLink> hosted;
    std::unique_ptr<NetworkLink> joined;
    if (host.start(0, [&](std::unique_ptr<NetworkLink> link) { hosted = std::move(link); })) {
        state.SkipWithError("cannot host");
        return;
    }
    join.start(address, host.port(),
               [&](std::unique_ptr<NetworkLink> link, const std::string&) { joined = std::move(link); });
    if (!turnUntil([&] { return hosted && joined; })) {
        state.SkipWithError("no connection over loopback");
        return;
    }
    long arrived = 0;
    hosted->setHandlers([&](const std::string&) { ++arrived; }, [](const std::string&) {});
    joined->setHandlers([](const std::string&) {}, [](const std::string&) {});
    long sent = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        joined->send("place 12 34 S");
        ++sent;
        if (!turnUntil([&] { return arrived == sent; })) {
            state.SkipWithError("a placement did not arrive");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

} // namespace

void registerNetworkLineBenchmarks()
{
    benchmark::RegisterBenchmark("NetworkPlacement/IPv4", networkPlacement, "127.0.0.1")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("NetworkPlacement/IPv6", networkPlacement, "::1")
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

} // namespace avix::bench
