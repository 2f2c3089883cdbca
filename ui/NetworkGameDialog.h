// The "Network Game" dialog: host a game or join one, found on the network or typed by address.
// It only asks and shows: it emits what the player asked for and shows what it is told, and the
// owner opens and closes the connections.
#pragma once

#include <vector>

#include <QDialog>
#include <QStringList>

#include "platform/NetworkDiscovery.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace avix {

class NetworkGameDialog : public QDialog {
    Q_OBJECT
public:
    // Both name boxes offer `rememberedNames` (oldest first); the port box shows `rememberedPort`
    // (empty for 0, any free port).
    NetworkGameDialog(const QStringList& rememberedNames, quint16 rememberedPort, QWidget* owner);

    // The dialog's answer to Escape, closing it and Cancel: cancelled(), then it closes. The owner
    // closes it with accept() once the game starts.
    void reject() override;

    // The texts the dialog shows.
    static QString waitingText() { return QStringLiteral("Waiting for a player ..."); }
    static QString joiningText() { return QStringLiteral("Joining the game ..."); }
    static QString lookingText() { return QStringLiteral("Looking for games on this network ..."); }
    static QString pickText() { return QStringLiteral("Pick a game, or type the host's address."); }
    static QString discoveryUnavailableText()
    {
        return QStringLiteral("Games on this network cannot be found here: type the host's address.");
    }

signals:
    // Start Hosting with a name as the game keeps it and the port (0: any free port).
    void hostRequested(const QString& name, quint16 port);
    // Join with the host's address, its port, the game code and the name as the game keeps it.
    void joinRequested(const QString& address, quint16 port, const QString& code, const QString& name);
    // Cancel, Escape or closing: whatever was opened for the dialog is to be closed.
    void cancelled();

public slots:
    // Hosting has begun: others can join at one of `addresses` and `port` with `code`.
    void showWaiting(const QStringList& addresses, quint16 port, const QString& code);
    // Joining has begun: the connection to the host is on its way.
    void showJoining();
    // What was asked for failed: says why, and the player may ask again.
    void showError(const QString& text);
    // The games found on the network now, in place of those shown.
    void setFoundGames(const std::vector<FoundGame>& games);
    // Games cannot be found here: the join tab says so, and typing an address still works.
    void setDiscoveryUnavailable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHostTab();
    QWidget* buildJoinTab();
    void setTabOrders();
    void startHostingClicked();
    void joinClicked();
    void foundGamePicked();
    void showIdle();
    void tabChanged(int index);

    std::vector<FoundGame> found_;
    bool cancelSent_ = false;
    bool discoveryUnavailable_ = false;

    QTabWidget* tabs_ = nullptr;
    QWidget* hostTab_ = nullptr;
    QWidget* joinTab_ = nullptr;
    QComboBox* hostName_ = nullptr;
    QLineEdit* port_ = nullptr;
    QPushButton* startHosting_ = nullptr;
    QLabel* waiting_ = nullptr;
    QLabel* addresses_ = nullptr;
    QLabel* codeCaption_ = nullptr;
    QLabel* code_ = nullptr;
    QLabel* discovery_ = nullptr;
    QTreeWidget* foundGames_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* joinPort_ = nullptr;
    QLineEdit* joinCode_ = nullptr;
    QComboBox* joinName_ = nullptr;
    QPushButton* join_ = nullptr;
    QLabel* joining_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // The notes beside the boxes, shown when a box's text was refused.
    QLabel* hostNameNote_ = nullptr;
    QLabel* portNote_ = nullptr;
    QLabel* addressNote_ = nullptr;
    QLabel* joinPortNote_ = nullptr;
    QLabel* codeNote_ = nullptr;
    QLabel* joinNameNote_ = nullptr;
};

// Fills the dialog's list from `discovery` as games come and go, until the dialog closes (it
// stops browsing then), or says that games cannot be found here. `discovery` outlives the dialog.
void showFoundGames(NetworkDiscovery& discovery, NetworkGameDialog& dialog);

} // namespace avix
