// libFuzzer target: arbitrary bytes as lines from the other computer, through the network game's
// reader and through a session of either side, with the checks every player relies on: a line
// read back from its own writing, a name of at most eight characters, a board changed only by
// legal placements the game is told of, and nothing heard from a session after its end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"
#include "core/Utf8.h"
#include "protocol/NetworkSession.h"
#include "support/FakeNetworkLink.h"
#include "support/ManualScheduler.h"

using namespace avix;
using namespace avix::network;

namespace {

// A line of the input that stands for a wait of this many milliseconds instead of a line.
constexpr std::string_view kWaitLine = "~";
constexpr int kWaitMs = 6000;
constexpr std::size_t kMostLines = 400;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "invariant violated: %s\n", what);
    std::abort();
}

int charactersOf(std::string_view text)
{
    int n = 0;
    for (; !text.empty(); ++n)
        text.remove_prefix(decodeUtf8(text).length);
    return n;
}

void checkReader(std::string_view line)
{
    const Parsed parsed = parse(line);
    if (const auto* badLine = std::get_if<BadLine>(&parsed)) {
        if (badLine->detail.empty())
            fail("a line refused without a word on why");
        return;
    }
    const Message& message = std::get<Message>(parsed);
    if (line.size() > kLongestNetworkLine)
        fail("a line over the longest line read as a message");
    const std::string again = format(message);
    if (again.size() > kLongestNetworkLine)
        fail("a message written longer than the longest line");
    const Parsed back = parse(again);
    if (!std::holds_alternative<Message>(back) || std::get<Message>(back) != message)
        fail("a message does not read back from its own line");
    if (const auto* name = std::get_if<Name>(&message)) {
        if (name->name.empty() || charactersOf(name->name) > kLongestNetworkName
            || trimSpaces(name->name) != name->name)
            fail("a name read empty, longer than eight characters or with blanks at its ends");
    }
}

// The game as the session's events tell it, beside the session's own position.
struct Watcher final : SessionEvents {
    NetworkSession* session = nullptr;
    std::unique_ptr<Position> game;
    bool over = false;

    void heard()
    {
        if (over)
            fail("an event after the session's end");
    }
    void joined(const std::string& peerName) override
    {
        heard();
        if (peerName.empty() || charactersOf(peerName) > kLongestNetworkName)
            fail("a peer's name empty or longer than eight characters");
        if (session->role() == Role::Host)
            session->chooseBoard(3, 4);
    }
    void started(const std::string&, int rows, int cols) override
    {
        heard();
        if (game)
            fail("a second start");
        game = std::make_unique<Position>(rows, cols);
    }
    void peerPlaced(Move move) override
    {
        heard();
        if (!game || game->toMove() == session->ownPlayer() || !game->apply(move).placed)
            fail("the game told of a placement it cannot take");
    }
    void ended(const SessionEnd& end) override
    {
        heard();
        over = true;
        if (end.kind != EndKind::Resigned && end.message.empty())
            fail("an end with no message for the player");
    }
};

bool sameBoard(const Position& a, const Position& b)
{
    if (a.rows() != b.rows() || a.cols() != b.cols() || a.score(Player::One) != b.score(Player::One)
        || a.score(Player::Two) != b.score(Player::Two))
        return false;
    for (int square = 0; square < a.squares(); ++square)
        if (a.at(square) != b.at(square))
            return false;
    return true;
}

// This side's own move, when it is its turn: the first empty square, an S.
void playOwnMove(NetworkSession& session, Watcher& watcher)
{
    if (!watcher.game || !session.playing() || session.position().toMove() != session.ownPlayer())
        return;
    const Move move{session.position().emptySquares().at(0), Letter::S};
    if (session.place(move) != SessionAnswer::Done || !watcher.game->apply(move).placed)
        fail("this side's own legal move was not taken");
}

void runSession(bool host, bool ownMoves, const std::vector<std::string_view>& lines)
{
    test::ManualScheduler scheduler;
    Watcher watcher;
    auto links = test::FakeNetworkLink::pair(scheduler);
    test::FakeNetworkLink& peer = *links.second;
    NetworkSession session({host ? Role::Host : Role::Joiner, "Ann", "0427", SessionTimes{}}, std::move(links.first),
                           scheduler, watcher);
    watcher.session = &session;
    if (session.start() != SessionAnswer::Done)
        fail("a session with a good name and code did not start");
    for (const std::string_view line : lines) {
        if (line == kWaitLine)
            scheduler.runFor(kWaitMs);
        else
            peer.send(std::string(line));
        scheduler.runFor(0);
        if (watcher.game && !sameBoard(*watcher.game, session.position()))
            fail("the session's board is not the game's");
        if (ownMoves)
            playOwnMove(session, watcher);
    }
    scheduler.runFor(20000);
    if (!session.over())
        fail("a peer silent for twenty seconds was not dropped");
    for (const std::string& sent : peer.received())
        if (!std::holds_alternative<Message>(parse(sent)))
            fail("the session sent a line that is not one of the game's");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size() && lines.size() < kMostLines;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string_view line : lines)
        checkReader(line);
    runSession((mode & 1) != 0, (mode & 2) != 0, lines);
    return 0;
}
