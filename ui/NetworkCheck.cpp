// Two network games in one process, or one host, played by level 1 over loopback.
#include "ui/NetworkCheck.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "core/Clock.h"
#include "core/InlineScheduler.h"
#include "core/LcgRandom.h"
#include "game/Game.h"
#include "game/QuietView.h"
#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"
#include "platform/QtScheduler.h"
#include "players/ComputerPlayer.h"
#include "settings/SettingsStore.h"
#include "ui/NetworkOpponent.h"
#include "ui/NetworkPlay.h"

namespace avix {

namespace {

constexpr int kRows = 3, kCols = 3;
constexpr int kLongestRunMs = 60000; // a run that has not ended by then has failed
constexpr int kGoodbyeMs = 2000;     // how long a finished side waits for its goodbye to leave

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

struct StillClock final : Clock {
    int seconds() const override { return 30; }
    int minutes() const override { return 15; }
};

// The wall clock in milliseconds, shared by processes on one machine whatever their network.
double nowMs()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

// "sent 2 3 S at 1767476136123.4": a placement, 1-based as on the wire, and when it left or arrived.
void tellPlacement(const char* what, const Position& position, int square, Letter letter)
{
    char at[32];
    std::snprintf(at, sizeof at, "%.1f", nowMs());
    say(std::string(what) + " " + std::to_string(square / position.cols() + 1) + " "
        + std::to_string(square % position.cols() + 1) + " " + (letter == Letter::S ? "S" : "O") + " at " + at);
}

struct CheckSide;
NetworkOpponent::Hooks checkHooks(CheckSide& side, network::Role role, const std::string& ownName);

// One computer's side: a game nobody watches, its own high score list, level 1 at its window.
// Told to, it prints each placement it sends and each one of the other side's it has taken.
struct CheckSide {
    explicit CheckSide(const std::string& folder, bool tellPlacements = false)
        : store(folder, [this](const std::string& message) { problems += message + " "; })
        , tells(tellPlacements)
    {
        view.store = &store;
        view.onChange = [this] {
            if (changed)
                changed();
        };
    }
    // Plays against the other side over the link, as the host or the joiner.
    void connect(std::unique_ptr<network::NetworkLink> link, network::Role role, const std::string& code,
                 Scheduler& timers)
    {
        const std::string name = role == network::Role::Host ? "Host" : "Joiner";
        opponent = std::make_unique<NetworkOpponent>(game, network::SessionSetup{role, name, code, {}}, std::move(link),
                                                     timers, checkHooks(*this, role, name));
        opponent->start();
    }
    // Level 1 places a letter when this side is on turn.
    void play()
    {
        noteArrivals();
        if (game.stage() != Game::Stage::PersonToMove)
            return;
        const Move move = level1.chooseMove(game.position(), Level::Low, random).move;
        if (move.square >= 0) {
            known[static_cast<std::size_t>(move.square)] = true;
            if (tells)
                tellPlacement("sent", game.position(), move.square, move.letter);
            game.pressSquare(move.square, move.letter);
        }
        steps.runUntilIdle();
    }
    // The squares filled since the last look that this side did not fill came from the other side.
    void noteArrivals()
    {
        const Position& position = game.position();
        if (known.size() != static_cast<std::size_t>(position.squares()))
            known.assign(static_cast<std::size_t>(position.squares()), false);
        for (int i = 0; i < position.squares(); ++i) {
            if (known[static_cast<std::size_t>(i)] || position.at(i) == Letter::None)
                continue;
            known[static_cast<std::size_t>(i)] = true;
            if (tells)
                tellPlacement("shown", position, i, position.at(i));
        }
    }
    std::string score() const
    {
        const GameResult r = game.result();
        std::string rows;
        for (int i = 0; i < game.position().squares(); ++i) {
            if (i > 0 && i % game.position().cols() == 0)
                rows += '|';
            const Letter letter = game.position().at(i);
            rows += letter == Letter::S ? 'S' : letter == Letter::O ? 'O' : '.';
        }
        return r.player1 + " " + std::to_string(r.score1) + " - " + std::to_string(r.score2) + " " + r.player2 + ", "
               + rows;
    }

    settings::SettingsStore store;
    std::string problems;
    QuietView view;
    LcgRandom random;
    StillClock clock;
    InlineScheduler steps;
    Game game{view, random, clock, steps};
    ComputerPlayer level1;
    std::unique_ptr<NetworkOpponent> opponent;
    std::string ended; // how the connection ended early, if it did
    bool tells = false;
    std::vector<bool> known; // the squares this side has seen filled
    std::function<void()> changed; // the game or the connection may have moved on
};

// One line for the end of a connection before its board was full.
std::string describe(const network::SessionEnd& end)
{
    const auto word = [&end] { return std::string(network::refusalWord(end.reason.value_or(network::Refusal::Command))); };
    switch (end.kind) {
    case network::EndKind::Resigned: return "closed by the other side";
    case network::EndKind::Lost: return "lost: " + end.message;
    case network::EndKind::Refused: return "refused by the other side: " + word();
    case network::EndKind::Faulted: return "refused: " + word() + " (" + end.detail + "): " + end.line;
    }
    return end.message;
}

NetworkOpponent::Hooks checkHooks(CheckSide& side, network::Role role, const std::string& ownName)
{
    NetworkOpponent::Hooks hooks;
    hooks.joined = [&side](const std::string&) { side.opponent->chooseBoard(kRows, kCols); };
    hooks.started = [&side, role, ownName](const std::string& peer, int rows, int cols) {
        const bool hosting = role == network::Role::Host;
        side.game.setPlayerNames(hosting ? ownName : peer, hosting ? peer : ownName);
        side.game.setUpBoard(rows, cols);
    };
    hooks.ended = [&side](const network::SessionEnd& end) {
        side.ended = describe(end);
        if (side.changed)
            side.changed();
    };
    return hooks;
}

// The check's own event loop (it runs before the program's, and in its place): level 1 plays
// whenever its side is on turn, and the loop ends once `done` holds or the limit has passed.
// Whatever may change either (a turn, an end, a connection's news) asks for a look.
class CheckLoop {
public:
    explicit CheckLoop(std::vector<CheckSide*> sides) : sides_(std::move(sides))
    {
        for (CheckSide* side : sides_)
            side->changed = [this] { look(); };
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, &loop_, [this] { loop_.quit(); });
    }
    ~CheckLoop()
    {
        for (CheckSide* side : sides_)
            side->changed = nullptr;
    }
    CheckLoop(const CheckLoop&) = delete;
    CheckLoop& operator=(const CheckLoop&) = delete;

    // A look at the next turn of the loop, once however often it is asked for.
    void look()
    {
        if (std::exchange(asked_, true))
            return;
        QTimer::singleShot(0, &loop_, [this] {
            asked_ = false;
            for (CheckSide* side : sides_)
                side->play();
            if (done_ && done_())
                loop_.quit();
        });
    }
    bool run(std::function<bool()> done, int limitMs = kLongestRunMs)
    {
        if (done())
            return true;
        done_ = std::move(done);
        deadline_.start(limitMs);
        look();
        loop_.exec();
        deadline_.stop();
        const bool held = done_();
        done_ = nullptr;
        return held;
    }

private:
    std::vector<CheckSide*> sides_;
    std::function<bool()> done_;
    QEventLoop loop_;
    QTimer deadline_;
    bool asked_ = false;
};

// What is wrong with a side's end, if anything: it ended in time, on a full board, and filed.
std::string checkEnd(const CheckSide& side, bool ended)
{
    if (!ended)
        return "the game did not end within a minute";
    if (!side.game.inProgress())
        return "no game began (" + side.ended + ")";
    if (!side.game.finished() || !side.game.position().full())
        return "the game ended before the board was full (" + side.ended + ")";
    if (!side.problems.empty())
        return "a high score list was not saved: " + side.problems;
    return {};
}

int verdict(const std::string& wrong)
{
    say(wrong.empty() ? "check: passed" : "check: FAILED: " + wrong);
    return wrong.empty() ? 0 : 1;
}

// A number from 1 to 65535 written in digits alone, or 0.
std::uint16_t portFrom(const std::string& text)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int port = std::stoi(text);
    return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
}

} // namespace

int runNetworkCheck()
{
    QTemporaryDir hostFolder, joinerFolder;
    if (!hostFolder.isValid() || !joinerFolder.isValid())
        return verdict("no folder for the run's high score lists");
    CheckSide host(hostFolder.path().toStdString()), joiner(joinerFolder.path().toStdString());
    CheckLoop loop({&host, &joiner});
    QtScheduler timers;
    network::NetworkHost listening;
    network::NetworkJoin joining;
    const std::string code = newGameCode();
    const auto failed = listening.start(0, [&](std::unique_ptr<network::NetworkLink> link) {
        host.connect(std::move(link), network::Role::Host, code, timers);
    });
    if (failed)
        return verdict("cannot host: " + *failed);
    std::string joinFailure;
    joining.start("127.0.0.1", listening.port(), [&](std::unique_ptr<network::NetworkLink> link, const std::string& why) {
        if (link)
            joiner.connect(std::move(link), network::Role::Joiner, code, timers);
        else
            joinFailure = why;
        loop.look();
    });
    const bool ended = loop.run([&] { return !joinFailure.empty() || (host.game.finished() && joiner.game.finished()); });
    say("host: " + host.score());
    say(joiner.game.inProgress() ? "joiner: " + joiner.score() : "joiner: none");
    std::string wrong;
    if (!joinFailure.empty())
        wrong = "cannot join: " + joinFailure;
    else if (const std::string hostWrong = checkEnd(host, ended); !hostWrong.empty())
        wrong = hostWrong;
    else if (const std::string joinerWrong = checkEnd(joiner, ended); !joinerWrong.empty())
        wrong = joinerWrong;
    else if (host.score() != joiner.score())
        wrong = "the two sides ended with different scores";
    return verdict(wrong);
}

int runHostCheck()
{
    QTemporaryDir folder;
    CheckSide host(folder.isValid() ? folder.path().toStdString() : std::string(), true);
    CheckLoop loop({&host});
    QtScheduler timers;
    network::NetworkHost listening;
    const std::string code = newGameCode();
    bool connected = false;
    const auto failed = listening.start(0, [&](std::unique_ptr<network::NetworkLink> link) {
        connected = true;
        host.connect(std::move(link), network::Role::Host, code, timers);
        loop.look();
    });
    if (failed) {
        say("host: cannot host: " + *failed);
        return 1;
    }
    say("host: 127.0.0.1 " + std::to_string(listening.port()) + " " + code);
    const bool ended = loop.run([&] { return connected && (!host.opponent || host.opponent->session().over()); });
    if (!host.ended.empty())
        say(host.ended);
    say(host.game.inProgress() ? "game: " + host.score() : "game: none");
    if (!ended)
        say("host: nobody came, or the connection did not end, within a minute");
    return ended ? 0 : 1;
}

int runJoinCheck(const std::string& address, const std::string& portText, const std::string& code)
{
    const std::uint16_t port = portFrom(portText);
    if (port == 0)
        return verdict("the port must be a number from 1 to 65535, not '" + portText + "'");
    if (code.size() != 4 || code.find_first_not_of("0123456789") != std::string::npos)
        return verdict("the game code must be four digits, not '" + code + "'");
    QTemporaryDir folder;
    if (!folder.isValid())
        return verdict("no folder for the run's high score list");
    CheckSide joiner(folder.path().toStdString(), true);
    CheckLoop loop({&joiner});
    QtScheduler timers;
    network::NetworkJoin joining;
    std::string joinFailure;
    joining.start(address, port, [&](std::unique_ptr<network::NetworkLink> link, const std::string& why) {
        if (link)
            joiner.connect(std::move(link), network::Role::Joiner, code, timers);
        else
            joinFailure = why;
        loop.look();
    });
    const bool ended = loop.run([&] {
        return !joinFailure.empty() || joiner.game.finished() || (joiner.opponent && joiner.opponent->session().over());
    });
    // The last placement and the goodbye are sent from the event loop: let them go before the end.
    loop.run([&] { return !joiner.opponent || joiner.opponent->session().over(); }, kGoodbyeMs);
    say(joiner.game.inProgress() ? "joiner: " + joiner.score() : "joiner: none");
    return verdict(joinFailure.empty() ? checkEnd(joiner, ended) : "cannot join: " + joinFailure);
}

} // namespace avix
