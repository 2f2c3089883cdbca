// Lines over a TCP socket, told to the game from the event loop, never from inside its calls.
#include "platform/TcpNetworkLink.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace avix::network {

namespace {
// The refusal a peer is sent before its too long line closes the connection.
constexpr char kRefusedTooLong[] = "refused line\n";
constexpr qint64 kReadPiece = 64 * 1024;
} // namespace

std::string shownAddress(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4 && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(ipv4).toString().toStdString();
    return address.toString().toStdString();
}

TcpNetworkLink::TcpNetworkLink(std::unique_ptr<QTcpSocket> socket)
    : socket_(std::move(socket))
    , peerAddress_(shownAddress(socket_->peerAddress()))
{
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, &context_, [this] { readArrived(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, &context_, [this] {
        readArrived();
        ended(kClosedByPeer);
    });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError) {
            readArrived();
            ended(kClosedByPeer);
        } else {
            ended(kBroken);
        }
    });
    // A line goes out at once, not held until the peer has acknowledged the one before it: over
    // a slow link that wait would hold a second placement (or one after a ping) a round trip.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (socket_->state() != QAbstractSocket::ConnectedState)
        ended(kClosedByPeer);
    else if (socket_->bytesAvailable() > 0)
        readArrived();
}

TcpNetworkLink::~TcpNetworkLink()
{
    *alive_ = false;
    QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
    finishSocket();
}

void TcpNetworkLink::setHandlers(LineArrived lineArrived, Closed closed)
{
    lineArrived_ = std::move(lineArrived);
    closed_ = std::move(closed);
    deliverLater();
}

void TcpNetworkLink::send(const std::string& line)
{
    // A line feed inside would make two lines of one: such a line is not the game's and is dropped.
    if (endedBy_ || closedHere_ || line.find('\n') != std::string::npos)
        return;
    std::string bytes = line + '\n';
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TcpNetworkLink::close()
{
    if (closedHere_)
        return;
    closedHere_ = true;
    arrived_.clear();
    QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
    finishSocket();
}

// Hands what was sent to the system and closes: read bytes are dropped first, so that the
// system sends the peer a plain end and not a reset that could lose the last lines.
void TcpNetworkLink::finishSocket()
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    socket_->readAll();
    socket_->flush();
    socket_->disconnectFromHost();
}

void TcpNetworkLink::readArrived()
{
    if (endedBy_ || closedHere_)
        return;
    const QByteArray bytes = socket_->readAll();
    LineSplitter::Lines lines = splitter_.feed(std::string_view(bytes.constData(), bytes.size()));
    for (std::string& line : lines.whole)
        arrived_.push_back(std::move(line));
    if (lines.tooLong) {
        socket_->write(kRefusedTooLong, sizeof kRefusedTooLong - 1);
        QObject::disconnect(socket_.get(), nullptr, &context_, nullptr);
        finishSocket();
        ended(kTooLong);
    }
    deliverLater();
}

void TcpNetworkLink::ended(const char* why)
{
    if (!endedBy_)
        endedBy_ = why;
    deliverLater();
}

void TcpNetworkLink::deliverLater()
{
    if (deliveryPending_)
        return;
    deliveryPending_ = true;
    QMetaObject::invokeMethod(
        &context_, [this] { deliver(); }, Qt::QueuedConnection);
}

// One line at a time, so that a handler may close or even destroy the link in between.
void TcpNetworkLink::deliver()
{
    deliveryPending_ = false;
    if (!lineArrived_ || !closed_)
        return;
    const std::shared_ptr<bool> alive = alive_;
    while (!arrived_.empty() && !closedHere_) {
        const std::string line = std::move(arrived_.front());
        arrived_.pop_front();
        lineArrived_(line);
        if (!*alive)
            return;
    }
    if (endedBy_ && !endReported_ && !closedHere_) {
        endReported_ = true;
        closed_(*endedBy_);
    }
}

} // namespace avix::network
