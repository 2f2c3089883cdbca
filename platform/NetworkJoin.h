// Joining a network game: a connection to the host's address (IPv4, IPv6 or a name) and port
// within a time limit, handed over as a link, or a sentence for the player saying why not.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/NetworkLink.h"

class QTcpSocket;
class QTimer;

namespace avix::network {

class NetworkJoin {
public:
    // Either the link, or no link and why ("No game answers at 10.0.0.5 port 4000.").
    // Called on the window's thread, never from inside start() or cancel().
    using Done = std::function<void(std::unique_ptr<NetworkLink> link, const std::string& failure)>;

    explicit NetworkJoin(std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~NetworkJoin(); // cancels
    NetworkJoin(const NetworkJoin&) = delete;
    NetworkJoin& operator=(const NetworkJoin&) = delete;

    // Starts connecting, after cancelling a connection still being made. An IPv6 address may
    // come in brackets ("[::1]").
    void start(const std::string& address, std::uint16_t port, Done done);
    // Stops connecting; Done is not called for it.
    void cancel();
    bool connecting() const { return socket_ != nullptr; }

    static std::string noAnswer(const std::string& address, std::uint16_t port);
    static std::string unreachable(const std::string& address);

private:
    void connected();
    void failed(const std::string& why);
    // Tells the answer from the event loop, unless the attempt was cancelled meanwhile.
    void answerLater(std::function<std::unique_ptr<NetworkLink>()> link, const std::string& why);

    std::chrono::milliseconds limit_;
    QObject context_;
    std::unique_ptr<QTcpSocket> socket_;
    std::unique_ptr<QTimer> timer_;
    std::string address_;
    std::uint16_t port_ = 0;
    Done done_;
    unsigned attempt_ = 0; // counts the starts and cancels, so a stale answer is dropped
};

} // namespace avix::network
