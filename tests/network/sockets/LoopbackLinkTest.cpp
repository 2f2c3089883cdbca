// The network game's sockets over loopback, IPv4 and IPv6: lines both ways, a full game refused,
// nothing left listening, a peer that vanishes, a line too long, and joins that fail.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "network/sockets/SocketWait.h"
#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"
#include "platform/TcpNetworkLink.h"
#include "protocol/LineSplitter.h"

using namespace avix::network;
using avix::test::RecordedLink;
using avix::test::settle;
using avix::test::waitFor;

namespace {

// A host listening on a port the system chose, and a joiner connected to it at one loopback address.
class LoopbackLink : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!avix::test::canListenOn(GetParam()))
            GTEST_SKIP() << GetParam() << " cannot be listened on here";
        ASSERT_EQ(host.start(0, [this](std::unique_ptr<NetworkLink> link) { hosted.take(std::move(link)); }),
                  std::nullopt);
        ASSERT_NE(host.port(), 0);
        join(joined);
        ASSERT_TRUE(waitFor([&] { return hosted.link && joined.link; })) << joinFailure;
    }

    void join(RecordedLink& into, NetworkJoin& by)
    {
        by.start(GetParam(), host.port(), [&into, this](std::unique_ptr<NetworkLink> link, const std::string& why) {
            joinFailure = why;
            into.take(std::move(link));
        });
    }
    void join(RecordedLink& into) { join(into, joiner); }

    // A plain socket connected to the host, for a peer that misbehaves.
    std::unique_ptr<QTcpSocket> rawPeer()
    {
        auto socket = std::make_unique<QTcpSocket>();
        bool connected = false;
        QObject::connect(socket.get(), &QTcpSocket::connected, [&connected] { connected = true; });
        socket->connectToHost(QString::fromLatin1(GetParam()), host.port());
        EXPECT_TRUE(waitFor([&] { return connected; }));
        socket->disconnect();
        return socket;
    }

    NetworkHost host;
    NetworkJoin joiner;
    RecordedLink hosted;
    RecordedLink joined;
    std::string joinFailure;
};

TEST_P(LoopbackLink, CarriesLinesBothWaysInOrder)
{
    const std::vector<std::string> fromHost = {"avix 1 4821", "name Zo\xc3\xab", "board 3 3", "place 1 1 S"};
    const std::vector<std::string> fromJoiner = {"avix 1 4821", "name Bob", "", "place 2 2 O", "ping"};
    for (const std::string& line : fromHost)
        hosted.link->send(line);
    for (const std::string& line : fromJoiner)
        joined.link->send(line);
    ASSERT_TRUE(joined.waitLines(fromHost.size()));
    ASSERT_TRUE(hosted.waitLines(fromJoiner.size()));
    EXPECT_EQ(joined.lines, fromHost);
    EXPECT_EQ(hosted.lines, fromJoiner);
    EXPECT_TRUE(hosted.closes.empty());
    EXPECT_TRUE(joined.closes.empty());
}

TEST_P(LoopbackLink, NamesThePeerByItsPlainAddress)
{
    EXPECT_EQ(hosted.link->peerAddress(), GetParam());
    EXPECT_EQ(joined.link->peerAddress(), GetParam());
}

TEST_P(LoopbackLink, RefusesASecondPlayerAsFull)
{
    auto second = rawPeer();
    ASSERT_TRUE(waitFor([&] { return second->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(second->readAll().toStdString(), NetworkHost::kRefusedFull);
    // The first player's connection is untouched.
    joined.link->send("ping");
    ASSERT_TRUE(hosted.waitLines(1));
    EXPECT_TRUE(hosted.closes.empty());
}

TEST_P(LoopbackLink, HandsOverTheNextConnectionOnceTheFirstHasEnded)
{
    hosted.link->close();
    host.connectionEnded();
    ASSERT_TRUE(joined.waitClosed());
    EXPECT_EQ(joined.closes.front(), TcpNetworkLink::kClosedByPeer);
    RecordedLink nextJoined;
    NetworkJoin nextJoiner;
    hosted = RecordedLink{};
    join(nextJoined, nextJoiner);
    ASSERT_TRUE(waitFor([&] { return hosted.link && nextJoined.link; })) << joinFailure;
    nextJoined.link->send("avix 1 0001");
    ASSERT_TRUE(hosted.waitLines(1));
    EXPECT_EQ(hosted.lines.front(), "avix 1 0001");
}

// Whether a join to the host's port now is answered by anything at all.
std::string joinAnswer(const char* address, std::uint16_t port)
{
    NetworkJoin late;
    std::optional<std::string> failure;
    std::unique_ptr<NetworkLink> link;
    late.start(address, port, [&](std::unique_ptr<NetworkLink> made, const std::string& why) {
        link = std::move(made);
        failure = why;
    });
    if (!waitFor([&] { return failure.has_value(); }))
        return "<no answer in time>";
    return link ? "<connected>" : *failure;
}

TEST_P(LoopbackLink, ListensNoMoreOnceTheGameHasStartedButKeepsItsPlayer)
{
    const std::uint16_t port = host.port();
    host.gameStarted();
    EXPECT_FALSE(host.listening());
    EXPECT_EQ(joinAnswer(GetParam(), port), NetworkJoin::noAnswer(GetParam(), port));
    hosted.link->send("board 3 3");
    ASSERT_TRUE(joined.waitLines(1));
    EXPECT_EQ(joined.lines.front(), "board 3 3");
}

TEST_P(LoopbackLink, LeavesNothingListeningOrConnectedAfterStop)
{
    const std::uint16_t port = host.port();
    auto refused = rawPeer();
    host.stop();
    EXPECT_FALSE(host.listening());
    EXPECT_EQ(host.port(), 0);
    EXPECT_EQ(joinAnswer(GetParam(), port), NetworkJoin::noAnswer(GetParam(), port));
    ASSERT_TRUE(waitFor([&] { return refused->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_P(LoopbackLink, TellsAPeerThatVanishedAsClosed)
{
    hosted = RecordedLink{};
    host.connectionEnded();
    auto peer = rawPeer();
    ASSERT_TRUE(waitFor([&] { return hosted.link != nullptr; }));
    peer->write("ping\n");
    peer->flush();
    peer->abort();
    ASSERT_TRUE(hosted.waitClosed());
    EXPECT_EQ(hosted.lines, std::vector<std::string>{"ping"});
    EXPECT_EQ(hosted.closes, std::vector<std::string>{TcpNetworkLink::kClosedByPeer});
}

TEST_P(LoopbackLink, ClosesOnALineTooLongAfterTheLinesBeforeIt)
{
    hosted = RecordedLink{};
    host.connectionEnded();
    auto peer = rawPeer();
    ASSERT_TRUE(waitFor([&] { return hosted.link != nullptr; }));
    peer->write("ping\n" + QByteArray(kLongestNetworkLine + 1, 'x') + "\nping\n");
    ASSERT_TRUE(hosted.waitClosed());
    EXPECT_EQ(hosted.lines, std::vector<std::string>{"ping"});
    EXPECT_EQ(hosted.closes, std::vector<std::string>{TcpNetworkLink::kTooLong});
    ASSERT_TRUE(waitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(peer->readAll().toStdString(), "refused line\n");
}

TEST_P(LoopbackLink, ReadsAStreamLongerThanOneReadInPieces)
{
    // Far more than the link reads at a time: every line still comes, in order.
    constexpr int count = 40000;
    std::string stream;
    for (int line = 0; line < count; ++line)
        stream += "place 1 " + std::to_string(line) + " S\n";
    joined.link->close();
    hosted = RecordedLink{};
    host.connectionEnded();
    auto peer = rawPeer();
    ASSERT_TRUE(waitFor([&] { return hosted.link != nullptr; }));
    peer->write(stream.data(), static_cast<qint64>(stream.size()));
    ASSERT_TRUE(hosted.waitLines(count)) << hosted.lines.size() << " lines came";
    EXPECT_EQ(hosted.lines.front(), "place 1 0 S");
    EXPECT_EQ(hosted.lines.back(), "place 1 " + std::to_string(count - 1) + " S");
    EXPECT_TRUE(hosted.closes.empty());
}

TEST_P(LoopbackLink, TakesTheLongestLine)
{
    const std::string longest(kLongestNetworkLine, 'x');
    joined.link->send(longest);
    ASSERT_TRUE(hosted.waitLines(1));
    EXPECT_EQ(hosted.lines.front(), longest);
    EXPECT_TRUE(hosted.closes.empty());
}

TEST_P(LoopbackLink, SendsEverythingBeforeAClose)
{
    const std::vector<std::string> last = {"place 3 3 S", "place 1 3 O", "resign"};
    for (const std::string& line : last)
        hosted.link->send(line);
    hosted.link->close();
    hosted.link.reset();
    ASSERT_TRUE(joined.waitClosed());
    EXPECT_EQ(joined.lines, last);
}

TEST_P(LoopbackLink, NeverCallsAHandlerFromInsideSendOrClose)
{
    bool inside = false;
    int calls = 0;
    hosted.link->setHandlers([&](const std::string&) { calls += inside ? 100 : 1; },
                             [&](const std::string&) { calls += inside ? 100 : 1; });
    joined.link->send("ping");
    joined.link->close();
    ASSERT_TRUE(waitFor([&] { return calls >= 2; }));
    // The peer's line and its end are both known now; a send and a close from here call nothing.
    inside = true;
    hosted.link->send("ping");
    hosted.link->close();
    inside = false;
    settle();
    EXPECT_EQ(calls, 2);
}

TEST_P(LoopbackLink, LetsAHandlerDropTheLinkBetweenLines)
{
    int calls = 0;
    hosted.link->setHandlers(
        [&](const std::string&) {
            ++calls;
            hosted.link.reset();
        },
        [&](const std::string&) { ++calls; });
    joined.link->send("ping");
    joined.link->send("ping");
    joined.link->close();
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_P(LoopbackLink, DropsALineWithALineFeedInside)
{
    joined.link->send("place 1 1 S\nresign");
    joined.link->send("ping");
    ASSERT_TRUE(hosted.waitLines(1));
    settle();
    EXPECT_EQ(hosted.lines, std::vector<std::string>{"ping"});
}

INSTANTIATE_TEST_SUITE_P(Loopback, LoopbackLink, testing::Values("127.0.0.1", "::1"),
                         [](const auto& info) { return std::string(info.index == 0 ? "IPv4" : "IPv6"); });

} // namespace
