// One network game's connection: two sessions playing each other, and a session against a peer
// the test speaks for, line by line: the refusals, the waits and the heartbeat on a fake clock.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/NetworkSession.h"
#include "support/BoardRows.h"
#include "support/CaseNames.h"
#include "support/FakeNetworkLink.h"
#include "support/HostileNetworkLines.h"
#include "support/ManualScheduler.h"

using namespace avix;
using namespace avix::network;
using test::FakeNetworkLink;
using test::ManualScheduler;

namespace {

constexpr const char* kCode = "0427";

// What a session told its game, as lines: "joined Jo", "started Jo 3 3", "placed 4 S",
// "ended Faulted occupied".
struct Recorder final : SessionEvents {
    std::vector<std::string> log;
    std::optional<SessionEnd> end;
    std::function<void()> onJoined, onEnded;

    void joined(const std::string& peerName) override
    {
        log.push_back("joined " + peerName);
        if (onJoined)
            onJoined();
    }
    void started(const std::string& peerName, int rows, int cols) override
    {
        log.push_back("started " + peerName + " " + std::to_string(rows) + " " + std::to_string(cols));
    }
    void peerPlaced(Move move) override
    {
        log.push_back("placed " + std::to_string(move.square) + (move.letter == Letter::S ? " S" : " O"));
    }
    void ended(const SessionEnd& e) override
    {
        static const char* kinds[] = {"Resigned", "Refused", "Faulted", "Lost"};
        // Appended, not joined with +: GCC 12 at -O3 wrongly warns of an overlapping copy there.
        std::string line = "ended ";
        line += kinds[static_cast<int>(e.kind)];
        if (e.reason) {
            line += ' ';
            line += refusalWord(*e.reason);
        }
        log.push_back(line);
        end = e;
        if (onEnded)
            onEnded();
    }
};

SessionSetup setupFor(Role role, std::string name, std::string code = kCode)
{
    return SessionSetup{role, std::move(name), std::move(code), SessionTimes{}};
}

// Two sessions over one fake connection: Ann hosts a board of rows x cols, Jo joins.
struct TwoSessions {
    ManualScheduler scheduler;
    Recorder hostEvents, joinerEvents;
    std::unique_ptr<NetworkSession> host, joiner;

    explicit TwoSessions(int rows = 3, int cols = 3, std::string joinerCode = kCode, int delayMs = 0)
    {
        auto links = FakeNetworkLink::pair(scheduler, delayMs);
        host = std::make_unique<NetworkSession>(setupFor(Role::Host, "Ann"), std::move(links.first), scheduler,
                                                hostEvents);
        joiner = std::make_unique<NetworkSession>(setupFor(Role::Joiner, "Jo", std::move(joinerCode)),
                                                  std::move(links.second), scheduler, joinerEvents);
        hostEvents.onJoined = [this, rows, cols] { host->chooseBoard(rows, cols); };
        EXPECT_EQ(host->start(), SessionAnswer::Done);
        EXPECT_EQ(joiner->start(), SessionAnswer::Done);
        scheduler.runFor(delayMs * 3);
    }
    NetworkSession& onMove() { return host->position().toMove() == Player::One ? *host : *joiner; }
};

// A move that scores if there is one, else the first empty square's letter of a chequer of S and
// O: a game with matches and extra turns in it.
Move chooseMove(const Position& p)
{
    for (int k = 0; k < p.emptySquares().size(); ++k)
        for (Letter letter : {Letter::S, Letter::O})
            if (p.scores(Move{p.emptySquares().at(k), letter}))
                return {p.emptySquares().at(k), letter};
    const int square = p.emptySquares().at(0);
    return {square, square % 2 == 0 ? Letter::S : Letter::O};
}

TEST(NetworkSession, PlaysAWhole3x3GameToTheSameEndOnBothSides)
{
    TwoSessions game;
    EXPECT_EQ(game.hostEvents.log, (std::vector<std::string>{"joined Jo", "started Jo 3 3"}));
    EXPECT_EQ(game.joinerEvents.log, (std::vector<std::string>{"joined Ann", "started Ann 3 3"}));
    Position expected(3, 3);
    std::vector<std::string> hostSaw, joinerSaw;
    bool movedAgain = false;
    for (int turn = 0; turn < 9 && !expected.full(); ++turn) {
        NetworkSession& side = game.onMove();
        const Move move = chooseMove(side.position());
        ASSERT_EQ(side.place(move), SessionAnswer::Done);
        const std::string seen = "placed " + std::to_string(move.square) + (move.letter == Letter::S ? " S" : " O");
        (&side == game.host.get() ? joinerSaw : hostSaw).push_back(seen);
        movedAgain |= expected.apply(move).movesAgain;
        game.scheduler.runFor(0);
        ASSERT_EQ(test::rowsOf(game.host->position().board()), test::rowsOf(game.joiner->position().board()));
    }
    EXPECT_TRUE(movedAgain);
    EXPECT_TRUE(expected.full());
    for (NetworkSession* side : {game.host.get(), game.joiner.get()}) {
        EXPECT_EQ(test::rowsOf(side->position().board()), test::rowsOf(expected.board()));
        EXPECT_EQ(side->position().score(Player::One), expected.score(Player::One));
        EXPECT_EQ(side->position().score(Player::Two), expected.score(Player::Two));
        EXPECT_TRUE(side->over());
    }
    // A full board ends the connection on both sides without a word of loss.
    game.scheduler.runFor(60000);
    EXPECT_EQ(std::vector<std::string>(game.hostEvents.log.begin() + 2, game.hostEvents.log.end()), hostSaw);
    EXPECT_EQ(std::vector<std::string>(game.joinerEvents.log.begin() + 2, game.joinerEvents.log.end()), joinerSaw);
}

TEST(NetworkSession, RefusesThisSidesMoveOutOfTurnOrNotOnTheBoard)
{
    TwoSessions game;
    EXPECT_EQ(game.joiner->place({0, Letter::S}), SessionAnswer::NotNow);
    EXPECT_EQ(game.host->place({9, Letter::S}), SessionAnswer::NotAllowed);
    EXPECT_EQ(game.host->place({0, Letter::None}), SessionAnswer::NotAllowed);
    EXPECT_EQ(game.host->place({0, Letter::S}), SessionAnswer::Done);
    EXPECT_EQ(game.host->place({1, Letter::S}), SessionAnswer::NotNow);
    game.scheduler.runFor(0);
    EXPECT_EQ(game.joiner->place({0, Letter::O}), SessionAnswer::NotAllowed);
    EXPECT_EQ(game.joiner->place({2, Letter::S}), SessionAnswer::Done);
    game.scheduler.runFor(0);
    EXPECT_EQ(test::rowsOf(game.host->position().board()), "S.S|...|...");
    EXPECT_TRUE(game.host->playing() && game.joiner->playing());
}

TEST(NetworkSession, StartNeedsANameAndAFourDigitCode)
{
    for (const auto& [name, code] :
         {std::pair<std::string, std::string>{"   ", kCode}, {"Ann", "427"}, {"Ann", "04x7"}, {"A\x01", kCode}}) {
        ManualScheduler scheduler;
        Recorder events;
        auto links = FakeNetworkLink::pair(scheduler);
        NetworkSession session(setupFor(Role::Host, name, code), std::move(links.first), scheduler, events);
        EXPECT_EQ(session.start(), SessionAnswer::NotAllowed) << name << " " << code;
        EXPECT_TRUE(links.second->received().empty());
    }
}

TEST(NetworkSession, RefusesAJoinerWithAnotherCodeOnBothSides)
{
    TwoSessions game(3, 3, "1111");
    ASSERT_TRUE(game.hostEvents.end && game.joinerEvents.end);
    EXPECT_EQ(game.hostEvents.log, (std::vector<std::string>{"ended Faulted code"}));
    // The joiner has the host's name before the host has read the code.
    EXPECT_EQ(game.joinerEvents.log, (std::vector<std::string>{"joined Ann", "ended Refused code"}));
    EXPECT_EQ(game.joinerEvents.end->message, "The game code is wrong.");
    EXPECT_TRUE(game.host->over() && game.joiner->over());
}

// A session against a peer the test speaks for through the other end of the link.
struct AgainstPeer {
    ManualScheduler scheduler;
    Recorder events;
    FakeNetworkLink* peer = nullptr;
    std::unique_ptr<FakeNetworkLink> peerEnd;
    std::unique_ptr<NetworkSession> session;

    explicit AgainstPeer(Role role)
    {
        auto links = FakeNetworkLink::pair(scheduler);
        peerEnd = std::move(links.second);
        peer = peerEnd.get();
        session = std::make_unique<NetworkSession>(setupFor(role, role == Role::Host ? "Ann" : "Jo"),
                                                   std::move(links.first), scheduler, events);
        events.onJoined = [this] { session->chooseBoard(3, 3); };
        EXPECT_EQ(session->start(), SessionAnswer::Done);
    }
    void say(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            peer->send(line);
        scheduler.runFor(0);
    }
    // The last line the session sent, or "" for none.
    std::string lastSent() const { return peer->received().empty() ? "" : peer->received().back(); }
};

// The lines that bring each side to its game on a 3 x 3 board, the peer to move when it is the
// host. The host side's peer is the joiner, and the other way round.
std::vector<std::string> openingOf(Role peerRole)
{
    if (peerRole == Role::Joiner)
        return {"avix 1 0427", "name Jo"};
    return {"avix 1 0427", "name Ann", "board 3 3", "place 1 1 S"};
}

struct RefusedLines {
    const char* what;
    Role sessionRole;
    std::vector<std::string> lines; // after the opening when `opened`
    bool opened;
    Refusal reason;
};

const RefusedLines kRefused[] = {
    {"host takes another version", Role::Host, {"avix 2 0427"}, false, Refusal::Version},
    {"joiner takes another version", Role::Joiner, {"avix 2 9999"}, false, Refusal::Version},
    {"host takes another code", Role::Host, {"avix 1 0428"}, false, Refusal::Code},
    {"ping before the hello", Role::Host, {"ping"}, false, Refusal::Order},
    {"name before the hello", Role::Host, {"name Jo"}, false, Refusal::Order},
    {"second hello", Role::Host, {"avix 1 0427", "avix 1 0427"}, false, Refusal::Order},
    {"place before the board", Role::Joiner, {"avix 1 0427", "name Ann", "place 1 1 S"}, false, Refusal::Order},
    {"board from the joiner", Role::Host, {"board 3 3"}, true, Refusal::Order},
    {"second board", Role::Joiner, {"board 3 3"}, true, Refusal::Order},
    {"second name", Role::Joiner, {"name Bob"}, true, Refusal::Order},
    {"move out of turn", Role::Joiner, {"place 1 2 S"}, true, Refusal::Turn},
    {"occupied square", Role::Host, {"place 1 1 O"}, true, Refusal::Occupied},
    {"row off the board", Role::Host, {"place 4 1 S"}, true, Refusal::Square},
    {"column off the board", Role::Host, {"place 1 999 S"}, true, Refusal::Square},
    {"bad letter", Role::Host, {"place 2 2 X"}, true, Refusal::Letter},
};

void PrintTo(const RefusedLines& lines, std::ostream* out) { *out << lines.what; }

class RefusedLineTest : public testing::TestWithParam<RefusedLines> {};

// The refusal goes out, the connection closes, the game hears why, and the board is as it was.
TEST_P(RefusedLineTest, SendsItsRefusalClosesAndLeavesTheBoard)
{
    const RefusedLines& c = GetParam();
    AgainstPeer side(c.sessionRole);
    const Role peerRole = c.sessionRole == Role::Host ? Role::Joiner : Role::Host;
    if (c.opened) {
        side.say(openingOf(peerRole));
        if (c.sessionRole == Role::Host) {
            ASSERT_EQ(side.session->place({0, Letter::S}), SessionAnswer::Done);
            side.scheduler.runFor(0);
        }
        ASSERT_TRUE(side.session->playing());
    }
    const std::string before = test::rowsOf(side.session->position().board());
    side.say(c.lines);
    EXPECT_EQ(side.lastSent(), "refused " + std::string(refusalWord(c.reason)));
    ASSERT_TRUE(side.events.end);
    EXPECT_EQ(side.events.end->kind, EndKind::Faulted);
    EXPECT_EQ(side.events.end->reason, c.reason);
    EXPECT_EQ(side.events.end->message, refusalMessage(c.reason));
    EXPECT_EQ(side.events.end->line, shownLine(c.lines.back()));
    EXPECT_TRUE(side.session->over());
    EXPECT_TRUE(side.peer->gone());
    EXPECT_EQ(test::rowsOf(side.session->position().board()), before);
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedLineTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return test::caseName(info.param.what); });

class HostileLineInGameTest : public testing::TestWithParam<test::HostileLine> {};

TEST_P(HostileLineInGameTest, IsRefusedAndChangesNothing)
{
    AgainstPeer side(Role::Joiner);
    side.say(openingOf(Role::Host));
    ASSERT_EQ(side.session->place({4, Letter::O}), SessionAnswer::Done);
    side.say({"place 3 3 S"});
    ASSERT_EQ(test::rowsOf(side.session->position().board()), "S..|.O.|..S");
    side.say({GetParam().line});
    EXPECT_EQ(side.lastSent(), "refused " + std::string(refusalWord(GetParam().reason)));
    ASSERT_TRUE(side.events.end);
    EXPECT_EQ(side.events.end->kind, EndKind::Faulted);
    EXPECT_EQ(side.events.end->message, refusalMessage(GetParam().reason));
    EXPECT_EQ(test::rowsOf(side.session->position().board()), "S..|.O.|..S");
    EXPECT_EQ(side.session->position().score(Player::One), 1);
    EXPECT_EQ(side.events.log.back().rfind("ended Faulted", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileLineInGameTest, testing::ValuesIn(test::kHostileLines),
                         [](const auto& info) { return test::caseName(info.param.what); });

TEST(NetworkSession, TakesTheJoinersOwnCodeWithoutCheckingIt)
{
    AgainstPeer side(Role::Joiner);
    side.say({"avix 1 9999", "name Ann", "board 2 5"});
    EXPECT_EQ(side.events.log, (std::vector<std::string>{"joined Ann", "started Ann 2 5"}));
    EXPECT_EQ(side.peer->received(), (std::vector<std::string>{"avix 1 0427", "name Jo"}));
}

TEST(NetworkSession, EndsWithThePeersRefusalWithoutAnswering)
{
    for (const auto& [word, message] :
         {std::pair<std::string, std::string>{"full", "This game already has two players."},
          {"version", "The other computer plays another version of the network game."},
          {"occupied", "The other computer sent a move this game cannot take."}}) {
        AgainstPeer side(Role::Joiner);
        side.say({"refused " + word});
        ASSERT_TRUE(side.events.end);
        EXPECT_EQ(side.events.end->kind, EndKind::Refused);
        EXPECT_EQ(side.events.end->message, message);
        EXPECT_EQ(side.lastSent(), "name Jo");
        EXPECT_TRUE(side.peer->gone());
    }
}

TEST(NetworkSession, ASecondJoinerIsTurnedAwayAsFull)
{
    ManualScheduler scheduler;
    Recorder events;
    auto links = FakeNetworkLink::pair(scheduler);
    NetworkSession joiner(setupFor(Role::Joiner, "Bob"), std::move(links.second), scheduler, events);
    ASSERT_EQ(joiner.start(), SessionAnswer::Done);
    turnAway(*links.first);
    scheduler.runFor(0);
    ASSERT_TRUE(events.end);
    EXPECT_EQ(events.end->kind, EndKind::Refused);
    EXPECT_EQ(events.end->message, "This game already has two players.");
    EXPECT_TRUE(links.first->gone() && links.first->closedHere());
}

TEST(NetworkSession, ResignEndsTheGameOnBothSidesAsAClose)
{
    TwoSessions game;
    ASSERT_EQ(game.host->place({0, Letter::S}), SessionAnswer::Done);
    game.scheduler.runFor(0);
    EXPECT_EQ(game.joiner->resign(), SessionAnswer::Done);
    EXPECT_EQ(game.joiner->resign(), SessionAnswer::NotNow);
    game.scheduler.runFor(20000);
    ASSERT_TRUE(game.hostEvents.end);
    EXPECT_EQ(game.hostEvents.end->kind, EndKind::Resigned);
    EXPECT_EQ(game.hostEvents.end->message, "");
    EXPECT_FALSE(game.joinerEvents.end);
    EXPECT_EQ(test::rowsOf(game.host->position().board()), "S..|...|...");
}

TEST(NetworkSession, AConnectionGoneWithoutAWordIsLostNamingThePeer)
{
    TwoSessions game;
    game.joiner.reset();
    game.scheduler.runFor(0);
    ASSERT_TRUE(game.hostEvents.end);
    EXPECT_EQ(game.hostEvents.end->kind, EndKind::Lost);
    EXPECT_EQ(game.hostEvents.end->message, "The connection to Jo was lost.");
    // Before the peer's name has come, the peer is named by its address.
    AgainstPeer side(Role::Host);
    side.peerEnd.reset();
    side.scheduler.runFor(0);
    ASSERT_TRUE(side.events.end);
    EXPECT_EQ(side.events.end->message, "The connection to 127.0.0.1 was lost.");
}

TEST(NetworkSession, RefusesAPeerSilentTenSecondsBeforeItsHello)
{
    AgainstPeer side(Role::Host);
    side.scheduler.runFor(9999);
    EXPECT_FALSE(side.events.end);
    side.scheduler.runFor(1);
    ASSERT_TRUE(side.events.end);
    EXPECT_EQ(side.events.end->reason, Refusal::Silent);
    EXPECT_EQ(side.lastSent(), "refused silent");
    EXPECT_EQ(side.events.end->message, "The other computer sent something that is not part of the game.");
}

TEST(NetworkSession, AHelloInTimeStopsTheSilenceWait)
{
    AgainstPeer side(Role::Host);
    side.scheduler.runFor(9000);
    side.say({"avix 1 0427"});
    side.scheduler.runFor(5000);
    EXPECT_FALSE(side.events.end);
    EXPECT_FALSE(side.session->over());
}

TEST(NetworkSession, PingsEveryFiveSecondsFromTheHelloOn)
{
    AgainstPeer side(Role::Joiner);
    side.scheduler.runFor(4999);
    EXPECT_EQ(side.peer->received(), (std::vector<std::string>{"avix 1 0427", "name Jo"}));
    side.say({"avix 1 0427", "name Ann", "board 3 3"});
    for (int second = 0; second < 4; ++second) {
        side.scheduler.runFor(4000);
        side.say({"ping"});
    }
    side.scheduler.runFor(2000);
    EXPECT_EQ(side.peer->received(),
              (std::vector<std::string>{"avix 1 0427", "name Jo", "ping", "ping", "ping", "ping"}));
}

TEST(NetworkSession, TwoSessionsStayConnectedOnTheirHeartbeatAlone)
{
    TwoSessions game(3, 3, kCode, 200);
    game.scheduler.runFor(120000);
    EXPECT_TRUE(game.host->playing() && game.joiner->playing());
    EXPECT_FALSE(game.hostEvents.end || game.joinerEvents.end);
}

TEST(NetworkSession, APeerWithNoLineForFifteenSecondsIsLost)
{
    AgainstPeer side(Role::Host);
    side.say({"avix 1 0427", "name Jo"});
    side.scheduler.runFor(10000);
    side.say({"ping"});
    side.scheduler.runFor(14999);
    EXPECT_FALSE(side.events.end);
    side.scheduler.runFor(1);
    ASSERT_TRUE(side.events.end);
    EXPECT_EQ(side.events.end->kind, EndKind::Lost);
    EXPECT_EQ(side.events.end->message, "The connection to Jo was lost.");
    EXPECT_TRUE(side.peer->gone());
}

// Lines counted within any one second, not within the seconds of a clock.
TEST(NetworkSession, DropsAPeerSendingMoreThanAHundredLinesInOneSecond)
{
    const std::vector<std::string> sixty(60, "ping");
    AgainstPeer steady(Role::Host);
    steady.say({"avix 1 0427", "name Jo"});
    steady.scheduler.runFor(1000);
    for (int burst = 0; burst < 5; ++burst) {
        steady.say(std::vector<std::string>(100, "ping"));
        steady.scheduler.runFor(1000);
    }
    EXPECT_FALSE(steady.events.end);

    AgainstPeer flood(Role::Host);
    flood.say({"avix 1 0427", "name Jo"});
    flood.scheduler.runFor(1000);
    flood.say(sixty);
    flood.scheduler.runFor(900);
    flood.say(std::vector<std::string>(40, "ping"));
    EXPECT_FALSE(flood.events.end);
    flood.say({"ping"});
    ASSERT_TRUE(flood.events.end);
    EXPECT_EQ(flood.events.end->reason, Refusal::Flood);
    EXPECT_EQ(flood.lastSent(), "refused flood");
}

TEST(NetworkSession, TheGameMayDropTheSessionFromInsideItsEnd)
{
    AgainstPeer side(Role::Host);
    side.events.onEnded = [&side] { side.session.reset(); };
    side.say({"avix 1 0427", "name Jo", "place 1 1 S"});
    EXPECT_FALSE(side.session);
    EXPECT_EQ(side.lastSent(), "refused turn");
    side.scheduler.runFor(60000);
    EXPECT_EQ(side.events.log.size(), 2u);
}

} // namespace
