// The other computer's player in a game over the network: what the connection's session tells
// becomes the game's placements and its end, and the game's own placements go out through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/RemoteSide.h"
#include "protocol/NetworkSession.h"

namespace avix {

class NetworkOpponent final : public RemoteSide, public network::SessionEvents {
public:
    // What the window does at each turn of the connection.
    struct Hooks {
        // The host: the joiner's name has come; size the board and call chooseBoard().
        std::function<void(const std::string& peerName)> joined;
        // Both: set up a game of two players on a board of rows x cols (the game is already
        // playing against this opponent: Game::playAgainst was called).
        std::function<void(const std::string& peerName, int rows, int cols)> started;
        // The connection ended before the board was full: tell the player (an empty message for
        // a plain close by the other side); a game under way then ends as a close ends it. The
        // opponent may be let go from inside this.
        std::function<void(const network::SessionEnd& end)> ended;
    };

    NetworkOpponent(Game& game, network::SessionSetup setup, std::unique_ptr<network::NetworkLink> link,
                    Scheduler& scheduler, Hooks hooks);
    // Leaves the game playing against nobody; a connection still open is closed without a word.
    ~NetworkOpponent() override;
    NetworkOpponent(const NetworkOpponent&) = delete;
    NetworkOpponent& operator=(const NetworkOpponent&) = delete;

    network::SessionAnswer start() { return session_.start(); }
    network::SessionAnswer chooseBoard(int rows, int cols) { return session_.chooseBoard(rows, cols); }
    // Ends the connection from this side with a goodbye, game or no game.
    void leave();
    const network::NetworkSession& session() const { return session_; }
    // The game against this opponent has begun (it may have ended since).
    bool playing() const;

    // The game's side of it.
    Player player() const override { return session_.ownPlayer() == Player::One ? Player::Two : Player::One; }
    void placedHere(Move move) override { session_.place(move); }
    void gameEnded() override { leave(); }

    // The session's side of it.
    void joined(const std::string& peerName) override;
    void started(const std::string& peerName, int rows, int cols) override;
    void peerPlaced(Move move) override;
    void ended(const network::SessionEnd& end) override;

private:
    Game& game_;
    Hooks hooks_;
    network::NetworkSession session_;
};

} // namespace avix
