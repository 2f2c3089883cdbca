// Joining and hosting where they fail: the player's sentences, a cancelled join, a port in use,
// and the addresses a host shows.
#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "network/sockets/SocketWait.h"
#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"
#include "platform/TcpNetworkLink.h"
#include "support/CaseNames.h"

using namespace avix::network;
using avix::test::waitFor;

namespace {

struct JoinAnswer {
    bool linked = false;
    std::string failure;
};

// Joins and waits for the answer; a port nobody listens on comes from a server just closed.
JoinAnswer joinNow(const std::string& address, std::uint16_t port)
{
    NetworkJoin join;
    std::optional<JoinAnswer> answer;
    join.start(address, port, [&](std::unique_ptr<NetworkLink> link, const std::string& why) {
        answer = JoinAnswer{link != nullptr, why};
    });
    EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
    return answer.value_or(JoinAnswer{false, "<no answer in time>"});
}

std::uint16_t closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

struct FailedJoin {
    const char* name;
    std::string address;
    bool listening;
    std::string failure;
};

class JoinFailures : public testing::TestWithParam<FailedJoin> {};

TEST_P(JoinFailures, SaysWhyInTheSentenceForThePlayer)
{
    const FailedJoin& join = GetParam();
    if (join.address.find(':') != std::string::npos && !avix::test::canListenOn("::1"))
        GTEST_SKIP() << "no IPv6 loopback here";
    const std::uint16_t port = join.listening ? closedPort() : 0;
    const JoinAnswer answer = joinNow(join.address, port);
    EXPECT_FALSE(answer.linked);
    std::string expected = join.failure;
    if (const auto at = expected.find("PORT"); at != std::string::npos)
        expected.replace(at, 4, std::to_string(port));
    EXPECT_EQ(answer.failure, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, JoinFailures,
    testing::Values(FailedJoin{"nothing on the port", "127.0.0.1", true, "No game answers at 127.0.0.1 port PORT."},
                    FailedJoin{"nothing on the IPv6 port", "[::1]", true, "No game answers at ::1 port PORT."},
                    FailedJoin{"port zero", "127.0.0.1", false, "No game answers at 127.0.0.1 port 0."},
                    FailedJoin{"a name nobody has", "no-such-host.invalid", true,
                               "no-such-host.invalid is not an address this computer can reach."},
                    FailedJoin{"blank", "  ", true, " is not an address this computer can reach."},
                    FailedJoin{"words", "my friend", true, "my friend is not an address this computer can reach."}),
    [](const auto& info) { return avix::test::caseName(info.param.name); });

TEST(NetworkJoin, ReachesAHostByName)
{
    NetworkHost host;
    std::unique_ptr<NetworkLink> hosted;
    ASSERT_EQ(host.start(0, [&](std::unique_ptr<NetworkLink> link) { hosted = std::move(link); }), std::nullopt);
    EXPECT_TRUE(joinNow("localhost", host.port()).linked);
}

TEST(NetworkJoin, TellsAHostKilledAsClosed)
{
    // The host is this program as a peer (see LinePeer.h) in a process of its own.
    QProcess host;
    host.start(QCoreApplication::applicationFilePath(), {"--peer", "host", "5000"});
    ASSERT_TRUE(waitFor([&] { return host.canReadLine(); }, 10000));
    const QByteArray said = host.readLine().trimmed();
    ASSERT_TRUE(said.startsWith("port ")) << said.toStdString();
    NetworkJoin join;
    avix::test::RecordedLink joined;
    join.start("127.0.0.1", static_cast<std::uint16_t>(said.mid(5).toUInt()),
               [&](std::unique_ptr<NetworkLink> link, const std::string&) { joined.take(std::move(link)); });
    ASSERT_TRUE(waitFor([&] { return joined.link != nullptr; }));
    joined.link->send("place 1 1 S");
    ASSERT_TRUE(joined.waitLines(1));
    host.kill();
    ASSERT_TRUE(joined.waitClosed());
    EXPECT_EQ(joined.closes, std::vector<std::string>{TcpNetworkLink::kClosedByPeer});
    host.waitForFinished(5000);
}

TEST(NetworkJoin, AnswersNothingOnceCancelledOrGone)
{
    NetworkHost host;
    ASSERT_EQ(host.start(0, [&](std::unique_ptr<NetworkLink>) { host.connectionEnded(); }), std::nullopt);
    int answers = 0;
    const auto count = [&](std::unique_ptr<NetworkLink>, const std::string&) { ++answers; };
    // An address, a name still being looked up, and a name nobody has; cancelled, or the join dropped.
    for (const char* address : {"127.0.0.1", "localhost", "no-such-host.invalid"}) {
        NetworkJoin join;
        join.start(address, host.port(), count);
        join.cancel();
        EXPECT_FALSE(join.connecting()) << address;
        auto dropped = std::make_unique<NetworkJoin>();
        dropped->start(address, host.port(), count);
        dropped.reset();
    }
    // Answers come in the order they are due: once a later join is answered, the others would have been.
    EXPECT_TRUE(joinNow("127.0.0.1", host.port()).linked);
    EXPECT_TRUE(joinNow("localhost", host.port()).linked);
    avix::test::settle();
    EXPECT_EQ(answers, 0);
}

TEST(NetworkJoin, AnswersOnlyTheLastOfTwoStarts)
{
    const std::uint16_t nobody = closedPort();
    NetworkJoin join;
    std::vector<std::string> answers;
    const auto record = [&](std::unique_ptr<NetworkLink>, const std::string& why) { answers.push_back(why); };
    join.start("127.0.0.1", nobody, record);
    join.start("no-such-host.invalid", nobody, record);
    ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
    avix::test::settle();
    EXPECT_EQ(answers, std::vector<std::string>{NetworkJoin::unreachable("no-such-host.invalid")});
}

TEST(NetworkHost, SaysWhenThePortIsTaken)
{
    NetworkHost first;
    ASSERT_EQ(first.start(0, [](std::unique_ptr<NetworkLink>) {}), std::nullopt);
    NetworkHost second;
    const auto why = second.start(first.port(), [](std::unique_ptr<NetworkLink>) {});
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(*why, "Port " + std::to_string(first.port()) + " is already in use on this computer.");
    EXPECT_FALSE(second.listening());
}

TEST(NetworkHost, ListensOnThePortTyped)
{
    const std::uint16_t port = closedPort();
    NetworkHost host;
    ASSERT_EQ(host.start(port, [](std::unique_ptr<NetworkLink>) {}), std::nullopt);
    EXPECT_EQ(host.port(), port);
}

struct AddressCase {
    const char* name;
    std::vector<InterfaceAddress> found;
    std::vector<std::string> shown;
};

class ShownAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(ShownAddresses, ListsWhatAnotherComputerCanType)
{
    EXPECT_EQ(shownAddresses(GetParam().found), GetParam().shown);
}

const InterfaceAddress v4Loop{"127.0.0.1", false, true, false};
const InterfaceAddress v6Loop{"::1", true, true, false};
const InterfaceAddress lan{"192.168.1.20", false, false, false};
const InterfaceAddress lan2{"10.0.0.7", false, false, false};
const InterfaceAddress global6{"2001:db8::20", true, false, false};
const InterfaceAddress link6{"fe80::1%eth0", true, false, true};

INSTANTIATE_TEST_SUITE_P(
    Interfaces, ShownAddresses,
    testing::Values(
        AddressCase{"loopback only", {v4Loop, v6Loop}, {"127.0.0.1", "::1"}}, AddressCase{"nothing at all", {}, {}},
        AddressCase{"IPv4 first, loopback left out", {v6Loop, global6, v4Loop, lan}, {"192.168.1.20", "2001:db8::20"}},
        AddressCase{
            "link-local left out beside a global IPv6", {lan, link6, global6}, {"192.168.1.20", "2001:db8::20"}},
        AddressCase{
            "link-local when it is the only IPv6", {link6, lan, lan2}, {"192.168.1.20", "10.0.0.7", "fe80::1%eth0"}},
        AddressCase{"an address on two interfaces once", {lan, lan}, {"192.168.1.20"}}),
    [](const auto& info) { return avix::test::caseName(info.param.name); });

TEST(NetworkHost, ShowsAtLeastOneAddressOfThisMachine) { EXPECT_FALSE(shownAddresses(interfaceAddresses()).empty()); }

} // namespace
