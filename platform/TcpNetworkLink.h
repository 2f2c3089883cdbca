// The network game's connection over a TCP socket: lines out with a line feed added, lines in
// cut by the line splitter, and everything the peer does told later on the window's thread.
#pragma once

#include <QObject>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "protocol/LineSplitter.h"
#include "protocol/NetworkLink.h"

class QHostAddress;
class QTcpSocket;

namespace avix::network {

class TcpNetworkLink final : public NetworkLink {
public:
    // Takes a connected socket of the window's thread; it goes with the link.
    explicit TcpNetworkLink(std::unique_ptr<QTcpSocket> socket);
    ~TcpNetworkLink() override;
    TcpNetworkLink(const TcpNetworkLink&) = delete;
    TcpNetworkLink& operator=(const TcpNetworkLink&) = delete;

    void setHandlers(LineArrived lineArrived, Closed closed) override;
    void send(const std::string& line) override;
    void close() override;
    std::string peerAddress() const override { return peerAddress_; }

    // What the Closed handler is told.
    static constexpr const char* kClosedByPeer = "the connection was closed";
    static constexpr const char* kBroken = "the connection broke";
    static constexpr const char* kTooLong = "a line was too long";

private:
    void readArrived();
    void ended(const char* why);
    void deliverLater();
    void deliver();
    void finishSocket();

    std::unique_ptr<QTcpSocket> socket_;
    std::string peerAddress_;
    LineSplitter splitter_;
    std::deque<std::string> arrived_;    // lines not yet handed to the handler
    std::optional<std::string> endedBy_; // why the link went, once it has
    bool endReported_ = false;
    bool closedHere_ = false;
    bool deliveryPending_ = false;
    LineArrived lineArrived_;
    Closed closed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // false once the link is gone
    QObject context_;                                            // the deliveries run in its name, and go with it
};

// The peer's address as a player reads it: an IPv4 peer on a dual-stack socket without its
// "::ffff:" prefix.
std::string shownAddress(const QHostAddress& address);

} // namespace avix::network
