// The network game's sockets across a link that holds every packet 200 ms each way, between two
// network namespaces the test makes (as root; skipped with the reason elsewhere): a placement's
// round trip, the heartbeat's longest silence, the join's time limit, and a whole game between
// two copies of the real program, one in each namespace.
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

// One end run inside a namespace: this test program as a peer (see LinePeer.h), or the game.
class PeerProcess {
public:
    PeerProcess(const std::string& space, const QStringList& arguments)
        : PeerProcess(space, QCoreApplication::applicationFilePath(), QStringList{"--peer"} + arguments)
    {
    }
    PeerProcess(const std::string& space, const QString& program, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("ip", QStringList{"netns", "exec", QString::fromStdString(space), program} + arguments);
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
            everything += line + "\n";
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
    std::string everything; // every line it said, for a failure's message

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

// The placements a check run of the game printed ("sent 2 3 S at 1767476136123.4", "shown ..."):
// when each square's letter left this side, and when each of the other side's arrived.
struct Placements {
    std::map<std::string, double> sent, shown; // by "ROW COL LETTER"
};

Placements placementsIn(const std::string& output)
{
    Placements found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what, row, col, letter, at;
        double ms = 0;
        if (!(words >> what >> row >> col >> letter >> at >> ms) || at != "at")
            continue;
        if (what == "sent" || what == "shown")
            (what == "sent" ? found.sent : found.shown)[row + " " + col + " " + letter] = ms;
    }
    return found;
}

// Each placement one side sent was shown by the other no sooner than the delay allows; returns
// how many there were, and prints each one's time from the send to the other screen.
std::size_t expectEachShownAfterTheDelay(const Placements& from, const Placements& to, const char* direction)
{
    for (const auto& [square, sentAt] : from.sent) {
        const auto shown = to.shown.find(square);
        if (shown == to.shown.end()) {
            ADD_FAILURE() << direction << ": " << square << " was sent and never shown";
            continue;
        }
        const double took = shown->second - sentAt;
        EXPECT_GE(took, kDelay.count() - 5) << direction << ": " << square;
        // A line held back until the peer has acknowledged the one before it (the host's first
        // placement comes right after the board) would take the delay three times over.
        EXPECT_LT(took, kDelay.count() * 5 / 2) << direction << ": " << square << " waited for an acknowledgement";
        std::printf("%s, %s: %.1f ms from the send to the other screen\n", direction, square.c_str(), took);
    }
    return from.sent.size();
}

TEST_F(DelayedLinkTest, TwoCopiesOfTheGamePlayAWholeGameToTheSameEnd)
{
    const QString program = QString::fromUtf8(AVIX_PROGRAM);
    PeerProcess host(link->hostNamespace(), program, {"--check", "host"});
    // "host: 127.0.0.1 PORT CODE": it listens on every address, the delayed link's among them.
    std::istringstream first(host.nextLine(10000));
    std::string word, address, port, code;
    ASSERT_TRUE(first >> word >> address >> port >> code) << "the host's first line was: " << first.str();
    ASSERT_EQ(word, "host:");
    PeerProcess join(link->joinNamespace(), program,
                     {"--check", "join", DelayedLink::kHostAddress, QString::fromStdString(port), QString::fromStdString(code)});
    ASSERT_TRUE(join.finish(70000)) << "the joining game did not end:\n" << join.everything;
    ASSERT_TRUE(host.finish(10000)) << "the hosting game did not end:\n" << host.everything;
    EXPECT_EQ(join.exitCode(), 0) << join.everything;
    EXPECT_EQ(join.said["check:"], "passed") << join.everything;
    EXPECT_EQ(host.exitCode(), 0) << host.everything;
    // The same end on both sides: the score and a full 3 x 3 board, letter for letter.
    const std::string ending = join.said["joiner:"];
    EXPECT_EQ(host.said["game:"], ending) << host.everything;
    const std::size_t rows = ending.find(", ");
    ASSERT_NE(rows, std::string::npos) << ending;
    EXPECT_EQ(ending.substr(rows + 2).size(), std::string("SOS|OSO|SOS").size()) << ending;
    EXPECT_EQ(ending.find('.', rows), std::string::npos) << "the board was not full: " << ending;
    const Placements hosting = placementsIn(host.everything), joining = placementsIn(join.everything);
    const std::size_t placed = expectEachShownAfterTheDelay(hosting, joining, "host to joiner")
                               + expectEachShownAfterTheDelay(joining, hosting, "joiner to host");
    EXPECT_EQ(placed, 9u);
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
