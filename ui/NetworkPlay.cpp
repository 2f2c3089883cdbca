// Hosting, joining and the start of a network game, between the dialog, the sockets and the game.
#include "ui/NetworkPlay.h"

#include <cstdio>
#include <random>
#include <utility>

#include <QHostInfo>
#include <QTimer>

#include "ui/NetworkGameDialog.h"

namespace avix {

namespace {

constexpr const char* kBoardTooLarge = "The host's board is larger than this screen can show.";
constexpr const char* kClosedBeforeStart = "The other computer closed the connection.";

QStringList qtList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

std::string newGameCode()
{
    std::random_device device;
    char code[8];
    std::snprintf(code, sizeof code, "%04u", static_cast<unsigned>(device() % 10000));
    return code;
}

NetworkPlay::NetworkPlay(Game& game, NetworkDiscovery& discovery, Window window)
    : game_(game)
    , discovery_(discovery)
    , window_(std::move(window))
{
}

NetworkPlay::~NetworkPlay() { cancel(); }

void NetworkPlay::attach(NetworkGameDialog& dialog)
{
    dialog_ = &dialog;
    QObject::connect(&dialog, &NetworkGameDialog::hostRequested, &context_, [this](const QString& name, quint16 port) {
        if (const auto error = host(name.toStdString(), port); error && dialog_)
            dialog_->showError(QString::fromStdString(*error));
        else if (dialog_)
            dialog_->showWaiting(qtList(host_.addresses()), host_.port(), QString::fromStdString(code_));
    });
    QObject::connect(&dialog, &NetworkGameDialog::joinRequested, &context_,
                     [this](const QString& address, quint16 port, const QString& code, const QString& name) {
                         if (dialog_)
                             dialog_->showJoining();
                         join(address.toStdString(), port, code.toStdString(), name.toStdString());
                     });
    QObject::connect(&dialog, &NetworkGameDialog::cancelled, &context_, [this] { cancel(); });
}

std::optional<std::string> NetworkPlay::host(const std::string& name, std::uint16_t port)
{
    cancel();
    ownName_ = name;
    code_ = newGameCode();
    if (auto error = host_.start(port, [this](std::unique_ptr<network::NetworkLink> link) {
            connected(std::move(link), network::Role::Host, code_);
        }))
        return error;
    const geometry::BoardSize board = window_.board();
    discovery_.announce(QHostInfo::localHostName(), QString::fromStdString(name), board.rows, board.cols, host_.port());
    return std::nullopt;
}

void NetworkPlay::join(const std::string& address, std::uint16_t port, const std::string& code, const std::string& name)
{
    cancel();
    ownName_ = name;
    join_.start(address, port, [this, code](std::unique_ptr<network::NetworkLink> link, const std::string& failure) {
        if (!link) {
            failed(failure);
            return;
        }
        connected(std::move(link), network::Role::Joiner, code);
    });
}

void NetworkPlay::cancel()
{
    discovery_.withdraw();
    host_.stop();
    join_.cancel();
    if (opponent_)
        opponent_->leave();
    opponent_.reset();
}

void NetworkPlay::connected(std::unique_ptr<network::NetworkLink> link, network::Role role, const std::string& code)
{
    opponent_ = std::make_unique<NetworkOpponent>(game_, network::SessionSetup{role, ownName_, code, {}},
                                                  std::move(link), timers_, hooks(role));
    if (opponent_->start() != network::SessionAnswer::Done)
        failed("This name or game code cannot be used.");
}

NetworkOpponent::Hooks NetworkPlay::hooks(network::Role role)
{
    NetworkOpponent::Hooks hooks;
    hooks.joined = [this, role](const std::string&) {
        if (role != network::Role::Host || !opponent_)
            return;
        const geometry::BoardSize board = window_.board();
        opponent_->chooseBoard(board.rows, board.cols);
    };
    hooks.started = [this, role](const std::string& peer, int rows, int cols) {
        if (role == network::Role::Joiner && !window_.fits(rows, cols)) {
            game_.playAgainst(nullptr);
            opponent_->leave();
            failed(kBoardTooLarge);
            return;
        }
        host_.gameStarted();
        discovery_.withdraw();
        window_.remember(ownName_);
        if (dialog_)
            dialog_->accept();
        const bool hosting = role == network::Role::Host;
        window_.start(hosting ? ownName_ : peer, hosting ? peer : ownName_, rows, cols);
    };
    hooks.ended = [this, role](const network::SessionEnd& end) {
        const std::string& message = end.message;
        if (opponent_ && opponent_->playing()) {
            if (!message.empty())
                window_.tell(message);
            return;
        }
        // Before the game began: the dialog says why, and a host waits for the next player.
        if (role == network::Role::Host)
            host_.connectionEnded();
        failed(message.empty() ? kClosedBeforeStart : message);
    };
    return hooks;
}

void NetworkPlay::failed(const std::string& why)
{
    if (dialog_)
        dialog_->showError(QString::fromStdString(why));
    dropOpponentLater();
}

// The opponent may be the caller: it goes once its call has returned.
void NetworkPlay::dropOpponentLater()
{
    QTimer::singleShot(0, &context_, [this] {
        if (opponent_ && !opponent_->playing())
            opponent_.reset();
    });
}

} // namespace avix
