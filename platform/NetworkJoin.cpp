// Connecting to a host, bounded in time, and the player's sentence when it fails.
#include "platform/NetworkJoin.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "platform/TcpNetworkLink.h"

namespace avix::network {

namespace {

// What the player typed, without blanks around it or brackets around an IPv6 address.
std::string bareAddress(const std::string& typed)
{
    const std::size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::string address = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    return address;
}

bool unreachableError(QAbstractSocket::SocketError error)
{
    return error == QAbstractSocket::HostNotFoundError || error == QAbstractSocket::NetworkError
           || error == QAbstractSocket::UnsupportedSocketOperationError;
}

} // namespace

std::string NetworkJoin::noAnswer(const std::string& address, std::uint16_t port)
{
    return "No game answers at " + address + " port " + std::to_string(port) + ".";
}

std::string NetworkJoin::unreachable(const std::string& address)
{
    return address + " is not an address this computer can reach.";
}

NetworkJoin::NetworkJoin(std::chrono::milliseconds limit) : limit_(limit) {}

NetworkJoin::~NetworkJoin() { cancel(); }

void NetworkJoin::start(const std::string& typed, std::uint16_t port, Done done)
{
    cancel();
    address_ = bareAddress(typed);
    port_ = port;
    done_ = std::move(done);
    socket_ = std::make_unique<QTcpSocket>();
    timer_ = std::make_unique<QTimer>();
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, &context_, [this] { failed(noAnswer(address_, port_)); });
    QObject::connect(socket_.get(), &QTcpSocket::connected, &context_, [this] { connected(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError e) {
        failed(unreachableError(e) ? unreachable(address_) : noAnswer(address_, port_));
    });
    // Refused at once, but told from the event loop as every answer is.
    const bool blank = address_.empty() || address_.find_first_of(" \t\r\n") != std::string::npos;
    if (blank || port == 0) {
        const std::string why = blank ? unreachable(address_) : noAnswer(address_, port_);
        failed(why);
        return;
    }
    timer_->start(limit_);
    socket_->connectToHost(QString::fromStdString(address_), port);
}

void NetworkJoin::cancel()
{
    ++attempt_;
    done_ = nullptr;
    timer_.reset();
    if (socket_) {
        QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
        socket_->abort();
        socket_.reset();
    }
}

void NetworkJoin::connected()
{
    QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
    auto link = std::make_shared<std::unique_ptr<NetworkLink>>(std::make_unique<TcpNetworkLink>(std::move(socket_)));
    timer_.reset();
    // Handed over from the event loop, outside the socket's own signal.
    answerLater([link] { return std::move(*link); }, {});
}

void NetworkJoin::failed(const std::string& why)
{
    timer_.reset();
    if (socket_) // dropped once the answer is told, not inside its own signal
        QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
    answerLater([] { return std::unique_ptr<NetworkLink>(); }, why);
}

void NetworkJoin::answerLater(std::function<std::unique_ptr<NetworkLink>()> link, const std::string& why)
{
    QMetaObject::invokeMethod(
        &context_,
        [this, attempt = attempt_, link = std::move(link), why] {
            if (attempt != attempt_ || !done_)
                return; // cancelled, or started again, meanwhile
            Done done = std::move(done_);
            std::unique_ptr<NetworkLink> made = link();
            cancel();
            done(std::move(made), why);
        },
        Qt::QueuedConnection);
}

} // namespace avix::network
