// Finding network games on the local network: a hosting game announces itself, a joining one
// browses for the announced games. A null version stands where no way of finding them exists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

namespace avix {

// A game announced on the network, as the joiner may pick it.
struct FoundGame {
    QString serviceName; // the announcement's own name: the same while the game is announced
    QString hostName;    // the computer's name
    QString player;      // the host's player name, cut to eight characters
    int rows = 0;        // the board, 1..999 each; 0 when the announcement did not say
    int cols = 0;
    int version = 0; // the network game's version the host plays; 0 when it did not say
    QString address; // what the joiner connects to ("192.168.1.20", "fe80::1%eth0")
    std::uint16_t port = 0;

    bool operator==(const FoundGame&) const = default;
};

class NetworkDiscovery {
public:
    // Called with the whole list of games found each time it changes (a game came or went).
    using FoundGamesChanged = std::function<void(const std::vector<FoundGame>& games)>;

    virtual ~NetworkDiscovery() = default;

    // False when games can be neither announced nor found here (no service to do it with):
    // announce() and browse() then do nothing.
    virtual bool available() const = 0;

    // Announces the hosted game until withdraw(); a second call replaces the first.
    virtual void announce(const QString& hostName, const QString& playerName, int rows, int cols,
                          std::uint16_t port) = 0;
    virtual void withdraw() = 0;

    // Looks for announced games until stopBrowsing(), telling `changed` the list each time it
    // changes, on the window's thread; a second call replaces the first.
    virtual void browse(FoundGamesChanged changed) = 0;
    virtual void stopBrowsing() = 0;
};

// Where nothing can be announced or found: every call does nothing.
class NullNetworkDiscovery : public NetworkDiscovery {
public:
    bool available() const override { return false; }
    void announce(const QString&, const QString&, int, int, std::uint16_t) override {}
    void withdraw() override {}
    void browse(FoundGamesChanged) override {}
    void stopBrowsing() override {}
};

} // namespace avix
