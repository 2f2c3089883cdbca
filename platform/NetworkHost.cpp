// The host's listening socket, and the addresses it is reached at.
#include "platform/NetworkHost.h"

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

#include "platform/TcpNetworkLink.h"

namespace avix::network {

std::vector<std::string> shownAddresses(const std::vector<InterfaceAddress>& addresses)
{
    std::vector<std::string> shown;
    const auto add = [&](auto wanted) {
        for (const InterfaceAddress& address : addresses)
            if (wanted(address) && std::find(shown.begin(), shown.end(), address.text) == shown.end())
                shown.push_back(address.text);
    };
    add([](const InterfaceAddress& a) { return !a.loopback && !a.ipv6; });
    const std::size_t beforeIpv6 = shown.size();
    add([](const InterfaceAddress& a) { return !a.loopback && a.ipv6 && !a.linkLocal; });
    if (shown.size() == beforeIpv6)
        add([](const InterfaceAddress& a) { return !a.loopback && a.ipv6 && a.linkLocal; });
    if (shown.empty())
        add([](const InterfaceAddress& a) { return a.loopback; });
    return shown;
}

std::vector<InterfaceAddress> interfaceAddresses()
{
    std::vector<InterfaceAddress> found;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol && ip.protocol() != QAbstractSocket::IPv6Protocol)
                continue;
            found.push_back({ip.toString().toStdString(), ip.protocol() == QAbstractSocket::IPv6Protocol,
                             ip.isLoopback(), ip.isLinkLocal()});
        }
    }
    return found;
}

NetworkHost::NetworkHost() = default;

NetworkHost::~NetworkHost() { stop(); }

std::optional<std::string> NetworkHost::start(std::uint16_t port, Joined joined)
{
    stop();
    server_ = std::make_unique<QTcpServer>();
    if (!server_->listen(QHostAddress::Any, port)) {
        const bool inUse = server_->serverError() == QAbstractSocket::AddressInUseError;
        const std::string why = inUse ? "Port " + std::to_string(port) + " is already in use on this computer."
                                      : "The game cannot listen on port " + std::to_string(port) + ": "
                                            + server_->errorString().toStdString();
        server_.reset();
        return why;
    }
    joined_ = std::move(joined);
    handedOver_ = false;
    QObject::connect(server_.get(), &QTcpServer::newConnection, &context_, [this] { accept(); });
    return std::nullopt;
}

bool NetworkHost::listening() const { return server_ && server_->isListening(); }

std::uint16_t NetworkHost::port() const { return listening() ? server_->serverPort() : 0; }

void NetworkHost::accept()
{
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket* socket = server_->nextPendingConnection();
        if (handedOver_ || !joined_) {
            refuse(socket);
            continue;
        }
        handedOver_ = true;
        socket->setParent(nullptr);
        auto link = std::make_unique<TcpNetworkLink>(std::unique_ptr<QTcpSocket>(socket));
        // Handed over from the event loop, so that the game's answer never runs inside the server's signal.
        auto pending = std::make_shared<std::unique_ptr<NetworkLink>>(std::move(link));
        QMetaObject::invokeMethod(
            &context_,
            [this, pending] {
                if (joined_) // not stopped meanwhile
                    joined_(std::move(*pending));
            },
            Qt::QueuedConnection);
    }
}

void NetworkHost::refuse(QTcpSocket* socket)
{
    socket->setParent(&context_);
    refusing_.push_back(socket);
    const auto forget = [this, socket] {
        refusing_.erase(std::remove(refusing_.begin(), refusing_.end(), socket), refusing_.end());
        socket->deleteLater();
    };
    QObject::connect(socket, &QTcpSocket::disconnected, &context_, forget);
    socket->readAll();
    socket->write(kRefusedFull);
    socket->flush();
    socket->disconnectFromHost();
}

void NetworkHost::gameStarted()
{
    if (server_)
        server_->close();
    server_.reset();
}

void NetworkHost::stop()
{
    gameStarted();
    joined_ = nullptr;
    handedOver_ = false;
    for (QTcpSocket* socket : std::exchange(refusing_, {})) {
        QObject::disconnect(socket, nullptr, &context_, nullptr);
        socket->abort();
        delete socket;
    }
}

} // namespace avix::network
