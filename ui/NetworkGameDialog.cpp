// The "Network Game" dialog: the host tab and the join tab, the checks of what is typed into them,
// and what each shows while a game is being hosted or joined.
#include "ui/NetworkGameDialog.h"

#include <initializer_list>
#include <optional>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/DialogGeometry.h"
#include "ui/FileText.h"
#include "ui/NameBox.h"
#include "ui/NetworkInput.h"

namespace avix {

namespace {

// The game code is read aloud across a room: three times the dialog's letters.
constexpr int kCodeScale = 3;
constexpr int kLongestPortText = 5;
// Wide enough for a note under a box on one or two lines.
constexpr int kMinimumWidth = 440;
// Where the found games' list keeps which game a row is.
constexpr int kServiceRole = Qt::UserRole;

template <typename Control>
Control* named(Control* control, const char* name, const QString& accessibleName)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    return control;
}

QLabel* noteLabel(const char* name, QWidget* parent)
{
    auto* note = new QLabel(parent);
    note->setObjectName(QString::fromLatin1(name));
    note->setWordWrap(true);
    note->hide();
    return note;
}

void enableAll(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void showAll(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

void showNote(QLabel* note, const QString& text)
{
    note->setText(text);
    note->show();
}

// A row of the form: the caption (its mnemonic takes the keyboard to the box), the box and the
// note under it.
void addRow(QFormLayout& form, const QString& caption, QWidget* box, QLabel* note)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(box);
    column->addWidget(note);
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    form.addRow(label, column);
}

QLineEdit* textBox(const char* name, const QString& accessibleName, int maxLength, QLabel* note)
{
    auto* box = named(new QLineEdit, name, accessibleName);
    box->setMaxLength(maxLength);
    QObject::connect(box, &QLineEdit::textEdited, note, &QLabel::hide);
    return box;
}

QString boardText(const FoundGame& game)
{
    return game.rows > 0 && game.cols > 0 ? QStringLiteral("%1 x %2").arg(game.rows).arg(game.cols) : QString();
}

// The name typed, as the game keeps it: what the players dialog gives a blank box, too.
QString nameFrom(const QComboBox& box)
{
    const QString typed = withoutOuterSpaces(box.currentText());
    return keptName(typed.isEmpty() ? defaultName() : typed);
}

} // namespace

NetworkGameDialog::NetworkGameDialog(const QStringList& rememberedNames, quint16 rememberedPort, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNetworkGame"));
    setWindowTitle(QStringLiteral("Network Game"));
    setFont(dialogFont());

    tabs_ = named(new QTabWidget(this), "tabsNetworkGame", QStringLiteral("Host or join"));
    tabs_->addTab(buildHostTab(), QStringLiteral("&Host"));
    tabs_->addTab(buildJoinTab(), QStringLiteral("Jo&in"));
    error_ = noteLabel("lblNetworkError", this);
    error_->setAccessibleName(QStringLiteral("What went wrong"));
    cancel_ = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel", QStringLiteral("Cancel"));
    cancel_->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    connect(cancel_, &QPushButton::clicked, this, &NetworkGameDialog::reject);

    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(error_);
    layout->addWidget(buttons);

    for (QComboBox* box : {hostName_, joinName_})
        offerNames(*box, rememberedNames);
    if (rememberedPort != 0)
        port_->setText(QString::number(rememberedPort));
    connect(tabs_, &QTabWidget::currentChanged, this, &NetworkGameDialog::tabChanged);
    setTabOrders();
    showIdle();
    tabChanged(tabs_->currentIndex());
    hostName_->setFocus();
}

QWidget* NetworkGameDialog::buildHostTab()
{
    hostTab_ = named(new QWidget, "tabHost", QStringLiteral("Host"));
    auto* form = new QFormLayout;
    hostNameNote_ = noteLabel("lblHostNameNote", hostTab_);
    hostName_ = named(new QComboBox, "cmbHostName", QStringLiteral("Your name"));
    makeNameBox(*hostName_, [this](const QString& note) { showNote(hostNameNote_, note); });
    addRow(*form, QStringLiteral("&Your name:"), hostName_, hostNameNote_);
    portNote_ = noteLabel("lblPortNote", hostTab_);
    port_ = textBox("txtPort", QStringLiteral("Port, empty for any free port"), kLongestPortText, portNote_);
    port_->setPlaceholderText(QStringLiteral("any free port"));
    addRow(*form, QStringLiteral("&Port:"), port_, portNote_);

    startHosting_ = named(new QPushButton(QStringLiteral("&Start Hosting")), "cmdStartHosting",
                          QStringLiteral("Start Hosting"));
    connect(startHosting_, &QPushButton::clicked, this, &NetworkGameDialog::startHostingClicked);

    waiting_ = named(new QLabel(waitingText()), "lblWaiting", waitingText());
    addresses_ = named(new QLabel, "lblAddresses", QStringLiteral("Addresses and port to join"));
    codeCaption_ = named(new QLabel(QStringLiteral("Game code:")), "lblGameCodeCaption", QStringLiteral("Game code"));
    code_ = named(new QLabel, "lblGameCode", QStringLiteral("Game code"));
    QFont large = code_->font();
    large.setPointSizeF(large.pointSizeF() * kCodeScale);
    large.setBold(true);
    large.setLetterSpacing(QFont::PercentageSpacing, 120);
    code_->setFont(large);
    for (QLabel* label : {addresses_, code_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(hostTab_);
    layout->addLayout(form);
    layout->addWidget(startHosting_, 0, Qt::AlignLeft);
    for (QWidget* shown : std::initializer_list<QWidget*>{waiting_, addresses_, codeCaption_, code_})
        layout->addWidget(shown);
    layout->addStretch();
    return hostTab_;
}

QWidget* NetworkGameDialog::buildJoinTab()
{
    joinTab_ = named(new QWidget, "tabJoin", QStringLiteral("Join"));
    auto* layout = new QVBoxLayout(joinTab_);

    auto* foundCaption = new QLabel(QStringLiteral("Games found on this &network:"));
    foundGames_ = named(new QTreeWidget, "lstFoundGames", QStringLiteral("Games found on this network"));
    foundGames_->setHeaderLabels({QStringLiteral("Computer"), QStringLiteral("Player"), QStringLiteral("Board")});
    foundGames_->setRootIsDecorated(false);
    foundGames_->setItemsExpandable(false);
    foundGames_->setSelectionMode(QAbstractItemView::SingleSelection);
    foundGames_->header()->setSectionResizeMode(QHeaderView::Stretch);
    foundGames_->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll the games found"));
    foundGames_->horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll the games found across"));
    foundCaption->setBuddy(foundGames_);
    connect(foundGames_, &QTreeWidget::currentItemChanged, this, &NetworkGameDialog::foundGamePicked);
    // A double click or Return on a game: its address is in, the code comes next (Return does not
    // go on to the Join button).
    connect(foundGames_, &QTreeWidget::itemDoubleClicked, this, [this] { joinCode_->setFocus(Qt::OtherFocusReason); });
    foundGames_->installEventFilter(this);
    discovery_ = named(new QLabel(lookingText()), "lblDiscovery", lookingText());
    discovery_->setWordWrap(true);
    layout->addWidget(foundCaption);
    layout->addWidget(foundGames_);
    layout->addWidget(discovery_);

    auto* form = new QFormLayout;
    addressNote_ = noteLabel("lblAddressNote", joinTab_);
    address_ = textBox("txtAddress", QStringLiteral("Host's address"), 255, addressNote_);
    addRow(*form, QStringLiteral("&Address:"), address_, addressNote_);
    joinPortNote_ = noteLabel("lblJoinPortNote", joinTab_);
    joinPort_ = textBox("txtJoinPort", QStringLiteral("Host's port"), kLongestPortText, joinPortNote_);
    addRow(*form, QStringLiteral("P&ort:"), joinPort_, joinPortNote_);
    codeNote_ = noteLabel("lblCodeNote", joinTab_);
    joinCode_ = textBox("txtCode", QStringLiteral("Game code"), kGameCodeLength, codeNote_);
    addRow(*form, QStringLiteral("Game &code:"), joinCode_, codeNote_);
    joinNameNote_ = noteLabel("lblJoinNameNote", joinTab_);
    joinName_ = named(new QComboBox, "cmbJoinName", QStringLiteral("Your name"));
    makeNameBox(*joinName_, [this](const QString& note) { showNote(joinNameNote_, note); });
    addRow(*form, QStringLiteral("&Your name:"), joinName_, joinNameNote_);
    layout->addLayout(form);

    join_ = named(new QPushButton(QStringLiteral("&Join")), "cmdJoin", QStringLiteral("Join"));
    connect(join_, &QPushButton::clicked, this, &NetworkGameDialog::joinClicked);
    joining_ = named(new QLabel(joiningText()), "lblJoining", joiningText());
    layout->addWidget(join_, 0, Qt::AlignLeft);
    layout->addWidget(joining_);
    return joinTab_;
}

void NetworkGameDialog::setTabOrders()
{
    const QList<QWidget*> order{tabs_,     hostName_, port_,     startHosting_, foundGames_, address_,
                                joinPort_, joinCode_, joinName_, join_,         cancel_};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------------------------------------
// What the player asks for

void NetworkGameDialog::startHostingClicked()
{
    const std::optional<quint16> port = hostPortFromText(port_->text());
    if (!port) {
        showNote(portNote_, hostPortNote());
        port_->setFocus(Qt::OtherFocusReason);
        port_->selectAll();
        return;
    }
    hostNameNote_->hide();
    error_->hide();
    emit hostRequested(nameFrom(*hostName_), *port);
}

void NetworkGameDialog::joinClicked()
{
    const std::optional<QString> address = addressFromText(address_->text());
    const std::optional<quint16> port = joinPortFromText(joinPort_->text());
    const std::optional<QString> code = gameCodeFromText(joinCode_->text());
    QLineEdit* firstWrong = nullptr;
    const auto check = [&firstWrong](bool right, QLineEdit* box, QLabel* note, const QString& text) {
        note->setVisible(!right);
        if (right)
            return;
        note->setText(text);
        if (!firstWrong)
            firstWrong = box;
    };
    check(address.has_value(), address_, addressNote_, addressNote());
    check(port.has_value(), joinPort_, joinPortNote_, joinPortNote());
    check(code.has_value(), joinCode_, codeNote_, gameCodeNote());
    if (firstWrong) {
        firstWrong->setFocus(Qt::OtherFocusReason);
        firstWrong->selectAll();
        return;
    }
    joinNameNote_->hide();
    error_->hide();
    emit joinRequested(*address, *port, *code, nameFrom(*joinName_));
}

void NetworkGameDialog::foundGamePicked()
{
    const QTreeWidgetItem* item = foundGames_->currentItem();
    if (!item)
        return;
    const QString service = item->data(0, kServiceRole).toString();
    for (const FoundGame& game : found_) {
        if (game.serviceName != service || game.address.isEmpty())
            continue;
        address_->setText(game.address);
        joinPort_->setText(QString::number(game.port));
        addressNote_->hide();
        joinPortNote_->hide();
        return;
    }
}

bool NetworkGameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == foundGames_ && event->type() == QEvent::KeyPress && foundGames_->currentItem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            joinCode_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NetworkGameDialog::reject()
{
    if (!cancelSent_) {
        cancelSent_ = true;
        emit cancelled();
    }
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// What the dialog is told

void NetworkGameDialog::showIdle()
{
    enableAll({hostName_, port_, startHosting_, address_, joinPort_, joinCode_, joinName_, join_}, true);
    foundGames_->setEnabled(!discoveryUnavailable_);
    showAll({waiting_, addresses_, codeCaption_, code_, joining_}, false);
    tabs_->setTabEnabled(0, true);
    tabs_->setTabEnabled(1, true);
}

void NetworkGameDialog::showWaiting(const QStringList& addresses, quint16 port, const QString& code)
{
    enableAll({hostName_, port_, startHosting_}, false);
    tabs_->setCurrentWidget(hostTab_);
    tabs_->setTabEnabled(tabs_->indexOf(joinTab_), false);
    error_->hide();
    QStringList lines{addresses.size() == 1 ? QStringLiteral("Address:") : QStringLiteral("Addresses:")};
    for (const QString& address : addresses)
        lines << QStringLiteral("    ") + address;
    lines << QStringLiteral("Port: %1").arg(port);
    addresses_->setText(lines.join(QLatin1Char('\n')));
    addresses_->setAccessibleName(lines.join(QLatin1Char(' ')));
    code_->setText(code);
    // Read out digit by digit, as the other player types it.
    code_->setAccessibleName(
        QStringLiteral("Game code %1").arg(code.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char(' '))));
    showAll({waiting_, addresses_, codeCaption_, code_}, true);
    cancel_->setFocus(Qt::OtherFocusReason);
}

void NetworkGameDialog::showJoining()
{
    enableAll({foundGames_, address_, joinPort_, joinCode_, joinName_, join_}, false);
    tabs_->setCurrentWidget(joinTab_);
    tabs_->setTabEnabled(tabs_->indexOf(hostTab_), false);
    error_->hide();
    joining_->show();
    cancel_->setFocus(Qt::OtherFocusReason);
}

void NetworkGameDialog::showError(const QString& text)
{
    QWidget* tab = tabs_->currentWidget();
    showIdle();
    showNote(error_, text);
    error_->setAccessibleName(text);
    (tab == joinTab_ ? static_cast<QWidget*>(join_) : startHosting_)->setFocus(Qt::OtherFocusReason);
}

void NetworkGameDialog::setFoundGames(const std::vector<FoundGame>& games)
{
    const QTreeWidgetItem* current = foundGames_->currentItem();
    const QString picked = current ? current->data(0, kServiceRole).toString() : QString();
    found_ = games;
    if (!discoveryUnavailable_) {
        discovery_->setText(found_.empty() ? lookingText() : pickText());
        discovery_->setAccessibleName(discovery_->text());
    }
    // Rebuilt quietly: a game that stays keeps its row picked without filling the boxes again,
    // and a game that went leaves what its pick put in the boxes.
    const QSignalBlocker quiet(foundGames_);
    foundGames_->clear();
    for (const FoundGame& game : found_) {
        auto* item = new QTreeWidgetItem(foundGames_, {game.hostName, game.player, boardText(game)});
        item->setData(0, kServiceRole, game.serviceName);
        if (!picked.isEmpty() && game.serviceName == picked)
            foundGames_->setCurrentItem(item);
    }
}

void NetworkGameDialog::setDiscoveryUnavailable()
{
    discovery_->setText(discoveryUnavailableText());
    discovery_->setAccessibleName(discoveryUnavailableText());
    discoveryUnavailable_ = true;
    found_.clear();
    foundGames_->clear();
    foundGames_->setEnabled(false);
}

void NetworkGameDialog::tabChanged(int index)
{
    const bool joining = tabs_->widget(index) == joinTab_;
    startHosting_->setDefault(!joining);
    join_->setDefault(joining);
}

void showFoundGames(NetworkDiscovery& discovery, NetworkGameDialog& dialog)
{
    if (!discovery.available()) {
        dialog.setDiscoveryUnavailable();
        return;
    }
    QPointer<NetworkGameDialog> shown(&dialog);
    discovery.browse([shown](const std::vector<FoundGame>& games) {
        if (shown)
            shown->setFoundGames(games);
    });
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&discovery] { discovery.stopBrowsing(); });
    QObject::connect(&dialog, &QObject::destroyed, [&discovery] { discovery.stopBrowsing(); });
}

} // namespace avix
