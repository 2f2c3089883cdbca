// A game over the network from this window's side: the "Network Game" dialog's requests turned
// into hosting or joining, the announcement on the local network, the opponent the game plays
// against once the connection has its two players, and everything closed when it is cancelled.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "game/Game.h"
#include "rules/BoardGeometry.h"
#include "platform/NetworkDiscovery.h"
#include "platform/NetworkHost.h"
#include "platform/NetworkJoin.h"
#include "platform/QtScheduler.h"
#include "ui/NetworkOpponent.h"

namespace avix {

class NetworkGameDialog;

class NetworkPlay {
public:
    // What the window does for it.
    struct Window {
        // The board a game started now would have, from the window's size.
        std::function<geometry::BoardSize()> board;
        // Whether a window locked to a board of rows x cols fits the screen.
        std::function<bool(int rows, int cols)> fits;
        // Sets up and shows a two-player game (Player 1 the host) on rows x cols.
        std::function<void(const std::string& player1, const std::string& player2, int rows, int cols)> start;
        // A message box for the player (the connection's end during a game).
        std::function<void(const std::string& text)> tell;
        // The player's own name, to be remembered as the players dialog remembers names.
        std::function<void(const std::string& name)> remember;
    };

    NetworkPlay(Game& game, NetworkDiscovery& discovery, Window window);
    // Closes whatever is open: the listening socket, a join under way, the connection.
    ~NetworkPlay();
    NetworkPlay(const NetworkPlay&) = delete;
    NetworkPlay& operator=(const NetworkPlay&) = delete;

    // Takes the dialog's requests until it closes; accepted once the game starts.
    void attach(NetworkGameDialog& dialog);
    // Starts hosting (what the dialog's "Start Hosting" does): an error for the player, or none.
    std::optional<std::string> host(const std::string& name, std::uint16_t port);
    // Starts joining (the dialog's "Join").
    void join(const std::string& address, std::uint16_t port, const std::string& code, const std::string& name);
    // Cancel: nothing is left listening, connecting or connected.
    void cancel();

    // The game against the other computer has begun.
    bool started() const { return opponent_ && opponent_->playing(); }

private:
    NetworkOpponent::Hooks hooks(network::Role role);
    void connected(std::unique_ptr<network::NetworkLink> link, network::Role role, const std::string& code);
    void failed(const std::string& why);
    void dropOpponentLater();

    Game& game_;
    QtScheduler timers_; // the connection's waits are real time, whatever paces the game
    NetworkDiscovery& discovery_;
    Window window_;
    network::NetworkHost host_;
    network::NetworkJoin join_;
    std::unique_ptr<NetworkOpponent> opponent_;
    std::string ownName_, code_;
    QPointer<NetworkGameDialog> dialog_;
    QObject context_; // for the steps it takes on the window's thread
};

// Four digits for the host's game code.
std::string newGameCode();

} // namespace avix
