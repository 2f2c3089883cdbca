// The two ends of the delayed link: placements timed there and back, and the heartbeat's gaps.
#include "network/sockets/LinePeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"

namespace avix::test {

namespace {

using network::NetworkLink;

// Longer than the longest run script/soak asks for, so that only a hang reaches it.
constexpr int kGiveUpMs = 400000;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The longest time between two lines, from the first mark on.
class GapWatch {
public:
    void mark()
    {
        if (clock_.isValid())
            longest_ = std::max(longest_, clock_.restart());
        else
            clock_.start();
    }
    qint64 longest() const { return longest_; }

private:
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

int host(int pingMs)
{
    network::NetworkHost host;
    std::unique_ptr<NetworkLink> link;
    GapWatch gaps;
    QTimer ping;
    QObject::connect(&ping, &QTimer::timeout, [&] { link->send("ping"); });
    const auto why = host.start(0, [&](std::unique_ptr<NetworkLink> joined) {
        link = std::move(joined);
        host.gameStarted();
        link->setHandlers(
            [&](const std::string& line) {
                gaps.mark();
                if (line.rfind("place ", 0) == 0)
                    link->send(line);
            },
            [&](const std::string& closed) {
                say("longest-gap " + std::to_string(gaps.longest()));
                say("closed " + closed);
                QCoreApplication::exit(0);
            });
        ping.start(pingMs);
    });
    if (why) {
        say("failed " + *why);
        return 1;
    }
    say("port " + std::to_string(host.port()));
    QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

struct JoinPlan {
    std::string address;
    std::uint16_t port;
    int rounds;
    int pingMs;
    int pings;
    int limitMs;
};

int join(const JoinPlan& plan)
{
    network::NetworkJoin join{std::chrono::milliseconds(plan.limitMs)};
    std::unique_ptr<NetworkLink> link;
    QElapsedTimer roundTrip;
    GapWatch gaps;
    int round = 0;
    int pinged = 0;
    QTimer ping;
    const auto finish = [&] {
        say("longest-gap " + std::to_string(gaps.longest()));
        link->close();
        QCoreApplication::exit(0);
    };
    QObject::connect(&ping, &QTimer::timeout, [&] {
        if (pinged++ == plan.pings)
            return finish();
        link->send("ping");
    });
    const auto place = [&] {
        roundTrip.start();
        link->send("place 1 " + std::to_string(round + 1) + " S");
    };
    join.start(plan.address, plan.port, [&](std::unique_ptr<NetworkLink> made, const std::string& failure) {
        if (!made) {
            say("failed " + failure);
            return QCoreApplication::exit(1);
        }
        link = std::move(made);
        link->setHandlers(
            [&](const std::string& line) {
                if (ping.isActive())
                    gaps.mark();
                if (line.rfind("place ", 0) != 0)
                    return;
                say("round-trip " + std::to_string(roundTrip.elapsed()));
                if (++round < plan.rounds)
                    return place();
                gaps.mark();
                ping.start(plan.pingMs);
            },
            [&](const std::string& closed) {
                say("closed " + closed);
                QCoreApplication::exit(2);
            });
        place();
    });
    QTimer::singleShot(kGiveUpMs, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

} // namespace

int runLinePeer(int argc, char* argv[])
{
    const std::string mode = argc > 0 ? argv[0] : "";
    if (mode == "host" && argc == 2)
        return host(std::atoi(argv[1]));
    if (mode == "join" && argc == 7)
        return join({argv[1], static_cast<std::uint16_t>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]), std::atoi(argv[6])});
    say("failed: unknown peer command");
    return 2;
}

} // namespace avix::test
