// Hosting a network game: a listening socket on every address of the machine, the first
// connection handed to the game, later ones told the game is full, nothing left listening after.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/NetworkLink.h"

class QTcpServer;
class QTcpSocket;

namespace avix::network {

// One address of one of the machine's interfaces, as the host's addresses are chosen from.
struct InterfaceAddress {
    std::string text; // "192.168.1.20", "fe80::1%eth0"
    bool ipv6 = false;
    bool loopback = false;
    bool linkLocal = false;
};

// The addresses another computer can type, IPv4 first: the machine's own, without loopback;
// IPv6 link-local ones only when there is no other IPv6; loopback only when nothing else is there.
std::vector<std::string> shownAddresses(const std::vector<InterfaceAddress>& addresses);
// The addresses of the interfaces that are up, as the system tells them.
std::vector<InterfaceAddress> interfaceAddresses();

class NetworkHost {
public:
    // The connection the game is to take; called on the window's thread, never from inside a
    // call to the host.
    using Joined = std::function<void(std::unique_ptr<NetworkLink> link)>;

    NetworkHost();
    ~NetworkHost(); // stops
    NetworkHost(const NetworkHost&) = delete;
    NetworkHost& operator=(const NetworkHost&) = delete;

    // Listens on every IPv4 and IPv6 address at the port (0: one the system chooses). Gives why
    // it cannot, in a sentence for the player, or nothing when it listens.
    std::optional<std::string> start(std::uint16_t port, Joined joined);
    bool listening() const;
    std::uint16_t port() const; // the port listened on, 0 when not listening
    std::vector<std::string> addresses() const { return shownAddresses(interfaceAddresses()); }

    // The connection handed over has gone without a game (it was refused or closed): the next
    // one to come is handed over instead of being refused.
    void connectionEnded() { handedOver_ = false; }
    // The game has its two players: nobody else can join, so nothing listens any more.
    void gameStarted();
    // Closes the listening socket and every connection not handed over.
    void stop();

    // What a connection is sent when the game already has its second player.
    static constexpr const char* kRefusedFull = "refused full\n";

private:
    void accept();
    void refuse(QTcpSocket* socket);

    QObject context_;
    std::unique_ptr<QTcpServer> server_;
    Joined joined_;
    bool handedOver_ = false;
    std::vector<QTcpSocket*> refusing_; // children of context_, told the game is full
};

} // namespace avix::network
