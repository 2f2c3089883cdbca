// Two in-memory ends of one connection: a line sent at one end arrives at the other as a step of
// the scheduler (after a delay the test may give), never inside send(); a close arrives after
// the lines sent before it. Each end keeps what it sent and what came, for the test to read.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Scheduler.h"
#include "protocol/NetworkLink.h"

namespace avix::test {

class FakeNetworkLink final : public network::NetworkLink {
public:
    struct Pair {
        std::unique_ptr<FakeNetworkLink> first, second;
    };

    // Both ends of a new connection; each line and the close take delayMs to cross.
    static Pair pair(Scheduler& scheduler, int delayMs = 0)
    {
        auto wire = std::make_shared<Wire>(scheduler, delayMs);
        return {std::unique_ptr<FakeNetworkLink>(new FakeNetworkLink(wire, 0)),
                std::unique_ptr<FakeNetworkLink>(new FakeNetworkLink(wire, 1))};
    }

    FakeNetworkLink(const FakeNetworkLink&) = delete;
    FakeNetworkLink& operator=(const FakeNetworkLink&) = delete;
    // As a socket dropped without a word: the other end learns the connection has gone.
    ~FakeNetworkLink() override
    {
        own().lineArrived = nullptr;
        own().closed = nullptr;
        if (!own().gone)
            close();
    }

    void setHandlers(LineArrived lineArrived, Closed closed) override
    {
        own().lineArrived = std::move(lineArrived);
        own().closed = std::move(closed);
    }

    void send(const std::string& line) override
    {
        if (own().gone)
            return;
        own().sent.push_back(line);
        const int to = 1 - side_;
        wire_->scheduler.after(wire_->delayMs, [wire = wire_, to, line] {
            End& end = wire->ends[to];
            if (end.gone)
                return;
            end.received.push_back(line);
            if (LineArrived handler = end.lineArrived)
                handler(line);
        });
    }

    void close() override
    {
        if (own().gone)
            return;
        own().gone = true;
        own().closedHere = true;
        const int to = 1 - side_;
        wire_->scheduler.after(wire_->delayMs, [wire = wire_, to] {
            End& end = wire->ends[to];
            if (end.gone)
                return;
            end.gone = true;
            if (Closed handler = end.closed)
                handler("the connection was closed");
        });
    }

    std::string peerAddress() const override { return "127.0.0.1"; }

    // Every line this end sent, and every line that reached it, in order.
    const std::vector<std::string>& sent() const { return wire_->ends[side_].sent; }
    const std::vector<std::string>& received() const { return wire_->ends[side_].received; }
    // This end called close() (or was destroyed), and the link has gone at this end.
    bool closedHere() const { return wire_->ends[side_].closedHere; }
    bool gone() const { return wire_->ends[side_].gone; }

private:
    struct End {
        LineArrived lineArrived;
        Closed closed;
        bool gone = false;
        bool closedHere = false;
        std::vector<std::string> sent, received;
    };
    struct Wire {
        Wire(Scheduler& s, int delay) : scheduler(s), delayMs(delay) {}
        Scheduler& scheduler;
        int delayMs;
        End ends[2];
    };

    FakeNetworkLink(std::shared_ptr<Wire> wire, int side) : wire_(std::move(wire)), side_(side) {}
    End& own() { return wire_->ends[side_]; }

    std::shared_ptr<Wire> wire_;
    int side_;
};

} // namespace avix::test
