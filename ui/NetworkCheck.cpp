// Two network games in one process, or one host, played by level 1 over loopback.
#include "ui/NetworkCheck.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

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

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

struct StillClock final : Clock {
    int seconds() const override { return 30; }
    int minutes() const override { return 15; }
};

// One computer's side: a game nobody watches, its own high score list, level 1 at its window.
struct CheckSide {
    explicit CheckSide(const std::string& folder)
        : store(folder, [this](const std::string& message) { problems += message + " "; })
    {
        view.store = &store;
    }
    // Level 1 places a letter when this side is on turn.
    void play()
    {
        if (game.stage() != Game::Stage::PersonToMove)
            return;
        const Move move = level1.chooseMove(game.position(), Level::Low, random).move;
        if (move.square >= 0)
            game.pressSquare(move.square, move.letter);
        steps.runUntilIdle();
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
    hooks.ended = [&side](const network::SessionEnd& end) { side.ended = describe(end); };
    return hooks;
}

// Runs the event loop, level 1 moving on both sides, until `done` or the longest run has passed.
template <typename Done>
bool runUntil(Done done, CheckSide* a, CheckSide* b)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kLongestRunMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (CheckSide* side : {a, b})
            if (side)
                side->play();
    }
    return done();
}

} // namespace

int runNetworkCheck()
{
    QTemporaryDir hostFolder, joinerFolder;
    if (!hostFolder.isValid() || !joinerFolder.isValid()) {
        say("check: FAILED: no folder for the run's high score lists");
        return 1;
    }
    CheckSide host(hostFolder.path().toStdString()), joiner(joinerFolder.path().toStdString());
    QtScheduler timers;
    network::NetworkHost listening;
    network::NetworkJoin joining;
    const std::string code = newGameCode();
    const auto failed = listening.start(0, [&](std::unique_ptr<network::NetworkLink> link) {
        host.opponent = std::make_unique<NetworkOpponent>(host.game, network::SessionSetup{network::Role::Host, "Host", code, {}},
                                                          std::move(link), timers, checkHooks(host, network::Role::Host, "Host"));
        host.opponent->start();
    });
    if (failed) {
        say("check: FAILED: cannot host: " + *failed);
        return 1;
    }
    std::string joinFailure;
    joining.start("127.0.0.1", listening.port(), [&](std::unique_ptr<network::NetworkLink> link, const std::string& why) {
        if (!link) {
            joinFailure = why;
            return;
        }
        joiner.opponent = std::make_unique<NetworkOpponent>(
            joiner.game, network::SessionSetup{network::Role::Joiner, "Joiner", code, {}}, std::move(link), timers,
            checkHooks(joiner, network::Role::Joiner, "Joiner"));
        joiner.opponent->start();
    });
    const bool ended = runUntil([&] { return !joinFailure.empty() || (host.game.finished() && joiner.game.finished()); },
                                &host, &joiner);
    say("host: " + host.score());
    say("joiner: " + joiner.score());
    std::string wrong;
    if (!joinFailure.empty())
        wrong = "cannot join: " + joinFailure;
    else if (!ended)
        wrong = "the game did not end within a minute";
    else if (!host.game.position().full() || !joiner.game.position().full())
        wrong = "the game ended before the board was full (" + host.ended + joiner.ended + ")";
    else if (host.score() != joiner.score())
        wrong = "the two sides ended with different scores";
    else if (!host.problems.empty() || !joiner.problems.empty())
        wrong = "a high score list was not saved: " + host.problems + joiner.problems;
    say(wrong.empty() ? "check: passed" : "check: FAILED: " + wrong);
    return wrong.empty() ? 0 : 1;
}

int runHostCheck()
{
    QTemporaryDir folder;
    CheckSide host(folder.isValid() ? folder.path().toStdString() : std::string());
    QtScheduler timers;
    network::NetworkHost listening;
    const std::string code = newGameCode();
    bool connected = false;
    const auto failed = listening.start(0, [&](std::unique_ptr<network::NetworkLink> link) {
        connected = true;
        host.opponent = std::make_unique<NetworkOpponent>(host.game, network::SessionSetup{network::Role::Host, "Host", code, {}},
                                                          std::move(link), timers, checkHooks(host, network::Role::Host, "Host"));
        host.opponent->start();
    });
    if (failed) {
        say("host: cannot host: " + *failed);
        return 1;
    }
    say("host: 127.0.0.1 " + std::to_string(listening.port()) + " " + code);
    const bool ended = runUntil([&] { return connected && (!host.opponent || host.opponent->session().over()); }, &host,
                                nullptr);
    if (!host.ended.empty())
        say(host.ended);
    say(host.game.inProgress() ? "game: " + host.score() : "game: none");
    if (!ended)
        say("host: nobody came, or the connection did not end, within a minute");
    return ended ? 0 : 1;
}

} // namespace avix
