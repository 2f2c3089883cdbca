// One connection to the other player's computer, as the network game sees it: whole lines out,
// whole lines in, and the news that it has gone. The window system's sockets are behind it.
#pragma once

#include <functional>
#include <string>

namespace avix::network {

class NetworkLink {
public:
    // A line as it came, without its line feed (a carriage return before it already dropped);
    // at most the protocol's longest line: a longer one closes the link instead.
    using LineArrived = std::function<void(const std::string& line)>;
    // The link has gone: the peer closed it, it broke, or it was closed from this side. Says why
    // in a few words for the player ("the connection was closed", "too many lines").
    using Closed = std::function<void(const std::string& why)>;

    virtual ~NetworkLink() = default;
    // Set once, before any line can arrive; both are called on the window's thread, never
    // from inside send() or close().
    virtual void setHandlers(LineArrived lineArrived, Closed closed) = 0;
    // Sends one line; the link adds the line feed. Ignored once the link has gone.
    virtual void send(const std::string& line) = 0;
    // Closes the link after what was sent has gone out; the Closed handler is not called for it.
    virtual void close() = 0;
    // The peer's address as the player may be shown it ("192.168.1.20"), or empty.
    virtual std::string peerAddress() const = 0;
};

} // namespace avix::network
