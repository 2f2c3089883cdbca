// The network game's sockets across a link that holds every packet 200 ms each way, between two
// network namespaces the test makes (as root; skipped with the reason elsewhere): a placement's
// round trip, the heartbeat's longest silence, and the join's time limit.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "network/sockets/DelayedLink.h"
#include "network/sockets/SocketWait.h"

using avix::test::DelayedLink;
using avix::test::waitFor;

namespace {

constexpr std::chrono::milliseconds kDelay(200);
// A connection is lost after 15 s without a line; the heartbeat is every 5 s each way.
constexpr int kLostAfterMs = 15000;
constexpr int kPingMs = 5000;

// How many heartbeats the joining end sends: two in ctest, more in script/soak (AVIX_DELAYED_PINGS,
// 1 to 60).
int pingsToSend()
{
    const char* asked = std::getenv("AVIX_DELAYED_PINGS");
    const int pings = asked ? std::atoi(asked) : 2;
    return pings >= 1 && pings <= 60 ? pings : 2;
}

// One end run inside a namespace: this test program as a peer (see LinePeer.h).
class PeerProcess {
public:
    PeerProcess(const std::string& space, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("ip", QStringList{"netns", "exec", QString::fromStdString(space),
                                         QCoreApplication::applicationFilePath(), "--peer"}
                                 + arguments);
    }
    ~PeerProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The next line it says, within the limit.
    std::string nextLine(int milliseconds)
    {
        waitFor([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }, milliseconds);
        return process_.readLine().trimmed().toStdString();
    }
    // Everything it says until it ends, within the limit, as "word value" pairs (the last of each word kept,
    // the round trips all kept in order).
    bool finish(int milliseconds)
    {
        const bool ended = waitFor([&] { return process_.state() == QProcess::NotRunning; }, milliseconds);
        std::istringstream lines(process_.readAll().toStdString());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t blank = line.find(' ');
            const std::string word = line.substr(0, blank);
            const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
            said[word] = value;
            if (word == "round-trip")
                roundTrips.push_back(std::stoi(value));
        }
        return ended && process_.exitStatus() == QProcess::NormalExit;
    }
    int exitCode() const { return process_.exitCode(); }

    std::map<std::string, std::string> said;
    std::vector<int> roundTrips;

private:
    QProcess process_;
};

class DelayedLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto why = DelayedLink::whyNot())
            GTEST_SKIP() << "no delayed link: " << *why;
        link = std::make_unique<DelayedLink>(kDelay);
        if (!link->failure().empty())
            GTEST_SKIP() << "no delayed link: " << link->failure();
        std::printf("delayed link made with %s\n", link->how().c_str());
    }

    // A host in its namespace, and the port it says it listens on.
    std::unique_ptr<PeerProcess> startHost(std::string& port)
    {
        auto host = std::make_unique<PeerProcess>(link->hostNamespace(), QStringList{"host", QString::number(kPingMs)});
        const std::string said = host->nextLine(10000);
        EXPECT_EQ(said.rfind("port ", 0), 0u) << said;
        port = said.size() > 5 ? said.substr(5) : "0";
        return host;
    }

    std::unique_ptr<DelayedLink> link; // made first, so it goes after the peers in it
};

TEST_F(DelayedLinkTest, PlacementsGoThereAndBackAndTheHeartbeatNeverLooksLost)
{
    std::string port;
    auto host = startHost(port);
    PeerProcess join(link->joinNamespace(), {"join", DelayedLink::kHostAddress, QString::fromStdString(port), "5",
                                             QString::number(kPingMs), QString::number(pingsToSend()), "10000"});
    // The round trips, each heartbeat and the last wait, with room to spare.
    ASSERT_TRUE(join.finish(20000 + (pingsToSend() + 1) * kPingMs)) << "the joining end did not finish";
    EXPECT_EQ(join.exitCode(), 0) << join.said["failed"] << join.said["closed"];
    ASSERT_EQ(join.roundTrips.size(), 5u);
    for (const int roundTrip : join.roundTrips) {
        // There and back cannot be quicker than the delay each way.
        EXPECT_GE(roundTrip, 2 * kDelay.count() - 5);
        std::printf("a placement there and back: %d ms\n", roundTrip);
    }
    ASSERT_TRUE(host->finish(10000));
    EXPECT_EQ(host->said["closed"], "the connection was closed");
    for (PeerProcess* end : {host.get(), &join}) {
        const int longest = std::stoi(end->said["longest-gap"]);
        std::printf("longest wait between two lines: %d ms\n", longest);
        EXPECT_GE(longest, kPingMs / 2); // the heartbeat alone was watched
        EXPECT_LT(longest, kLostAfterMs);
    }
}

TEST_F(DelayedLinkTest, AJoinGivesUpWhenTheHostCannotAnswerInTime)
{
    std::string port;
    auto host = startHost(port);
    // The host's answer takes twice the delay: a limit under that cannot be met.
    PeerProcess join(link->joinNamespace(), {"join", DelayedLink::kHostAddress, QString::fromStdString(port), "1",
                                             "1000", "0", QString::number(kDelay.count())});
    ASSERT_TRUE(join.finish(10000));
    EXPECT_EQ(join.exitCode(), 1);
    EXPECT_EQ(join.said["failed"],
              std::string("No game answers at ") + DelayedLink::kHostAddress + " port " + port + ".");
}

TEST(DelayedLinkCleanUp, LeavesNoNamespaceBehind)
{
    if (const auto why = DelayedLink::whyNot())
        GTEST_SKIP() << "no delayed link: " << *why;
    std::string names[2];
    {
        DelayedLink link(kDelay);
        if (!link.failure().empty())
            GTEST_SKIP() << "no delayed link: " << link.failure();
        names[0] = link.hostNamespace();
        names[1] = link.joinNamespace();
        EXPECT_NE(avix::test::runCommand("ip netns list").find(names[0]), std::string::npos);
    }
    const std::string left = avix::test::runCommand("ip netns list");
    for (const std::string& name : names)
        EXPECT_EQ(left.find(name), std::string::npos) << name;
}

} // namespace
