// Waiting in the socket tests: the event loop turns until a condition holds, for at most a few
// seconds, and a link's lines and end written down as they come.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/NetworkLink.h"

namespace avix::test {

// Turns the event loop until the condition holds or the limit has passed; says whether it held.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Turns the event loop for what is already waiting (bounded), nothing more.
inline void settle()
{
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Whether this machine can listen on the address: "::1" cannot where IPv6 is switched off.
inline bool canListenOn(const char* address)
{
    QTcpServer probe;
    return probe.listen(QHostAddress(QString::fromLatin1(address)), 0);
}

// A link with its lines and its end recorded.
struct RecordedLink {
    std::unique_ptr<network::NetworkLink> link;
    std::vector<std::string> lines;
    std::vector<std::string> closes;

    void take(std::unique_ptr<network::NetworkLink> taken)
    {
        link = std::move(taken);
        if (link)
            link->setHandlers([this](const std::string& line) { lines.push_back(line); },
                              [this](const std::string& why) { closes.push_back(why); });
    }
    bool waitLines(std::size_t count)
    {
        return waitFor([&] { return lines.size() >= count; });
    }
    bool waitClosed()
    {
        return waitFor([&] { return !closes.empty(); });
    }
};

} // namespace avix::test
