// The main window's side of a game over the network: the "Network Game" dialog, and the game it
// starts on a board of the host's size.
#include <QLabel>
#include <QPalette>
#include <QRect>

#include "settings/ConfigAccess.h"
#include "ui/MainWindow.h"
#include "ui/NameBox.h"
#include "ui/NetworkGameDialog.h"
#include "ui/NetworkPlay.h"
#include "ui/ScreenArea.h"

namespace avix {

namespace {

constexpr const char* kNetworkTitle = "Network Game";

} // namespace

// In a network game, whom the game waits for while the other computer's player is on turn.
void MainWindow::buildWaitingNote()
{
    waiting_ = new QLabel(toolbar_);
    waiting_->setObjectName(QStringLiteral("lblWaitingFor"));
    waiting_->setTextFormat(Qt::PlainText);
    waiting_->setAlignment(Qt::AlignCenter);
    waiting_->setWordWrap(true);
    // Dark text on a light note, whichever player's colour the toolbar takes.
    waiting_->setAutoFillBackground(true);
    QPalette note = waiting_->palette();
    note.setColor(QPalette::Window, note.color(QPalette::Base));
    note.setColor(QPalette::WindowText, note.color(QPalette::Text));
    waiting_->setPalette(note);
    waiting_->hide();
}

void MainWindow::openNetworkGame()
{
    // As Start: during a game (with play again on) it first offers to end it.
    if (gameInProgress()) {
        mnuRestartClick();
        return;
    }
    network_.reset();
    NetworkPlay::Window window;
    window.board = [this] { return windowBoard(); };
    window.fits = [this](int rows, int cols) {
        const geometry::BoardSize board = geometry::boardOf(rows, cols);
        const QRect area = availableAreaTwips(*this);
        return area.isEmpty()
               || (geometry::lockedWindowWidth(board) <= area.width()
                   && geometry::lockedWindowHeight(board) <= area.height());
    };
    window.start = [this](const std::string& player1, const std::string& player2, int rows, int cols) {
        startNetworkGame(player1, player2, rows, cols);
    };
    window.tell = [this](const std::string& text) {
        services_.windows.messageBox(this, text, kNetworkTitle, MessageStyle::Exclamation);
    };
    window.remember = [this](const std::string& name) {
        store_.update([&name](settings::RecordFile& file) { settings::rememberNames(file, {name}); });
    };
    if (!discovery_)
        discovery_ = services_.makeDiscovery ? services_.makeDiscovery() : nullptr;
    if (!discovery_)
        discovery_ = std::make_unique<NullNetworkDiscovery>();
    NetworkDiscovery& discovery = *discovery_;
    network_ = std::make_unique<NetworkPlay>(*game_, discovery, std::move(window));

    NetworkGameDialog dialog(rememberedNames(store_.open()), networkPort_, this);
    network_->attach(dialog);
    QObject::connect(&dialog, &NetworkGameDialog::hostRequested, this, [this](const QString&, quint16 port) {
        networkPort_ = port;
        emit networkPortChosen(port);
    });
    showFoundGames(discovery, dialog);
    services_.windows.runModal(dialog);
    if (!network_->started())
        network_.reset(); // cancelled: nothing is left listening or connected
}

void MainWindow::startNetworkGame(const std::string& player1, const std::string& player2, int rows, int cols)
{
    game_->setPlayerNames(player1, player2);
    game_->setTwoPlayers(true);
    showPlayerModes();
    emit startChosen();
    centerForm(*this);
    if (setupBeforeStart(geometry::boardOf(rows, cols)))
        startGame();
}

} // namespace avix
