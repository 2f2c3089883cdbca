// The main window: its controls and menus, the sizing rules before and during a game, setting up
// the board, applying the settings file, and the window side of every engine request.
#include "ui/MainWindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

#include "game/BoardGeometry.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "settings/Appearance.h"
#include "settings/ConfigAccess.h"
#include "ui/AboutBox.h"
#include "ui/BoardWidget.h"
#include "ui/DialogGeometry.h"
#include "ui/FrameWatch.h"
#include "ui/HighScoreWindow.h"
#include "ui/MessageWindow.h"
#include "ui/PausePlay.h"
#include "ui/PlayersDialog.h"
#include "ui/SampleScreen.h"
#include "ui/SettingsDialog.h"

namespace avix {

namespace {

constexpr int kToolbarHeight = 525;
constexpr int kScoreLabelWidth = 1005, kScoreLabelHeight = 465;
constexpr int kLetterButtonTop = 30, kLetterButtonWidth = 375, kLetterButtonHeight = 345;
constexpr int kDesignClientWidth = 5625, kDesignClientHeight = 4830;

const char* const kNoticeText = "BEFORE starting a game, resize the window for different board sizes";
const char* const kHintText = " Press the space bar during play to pause, or click on the -computer's move- messagebox."
                              " Remeber to check out the 'Help' and 'About' the author!";
const char* const kMaximizedTitle = "Can't play game when Maximized";
const char* const kMaximizedText = "Board can't be setup when game is Maximized.\r\n\r\n"
                                   " Play game only in regular window mode, you can Still resize it to be very big :)\r\n"
                                   "You will have to restart the game sorry :(";

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
}

QString captionText(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// Checkable menu items hold the game's modes; each handler sets the mark itself, as the game's
// rules say, so the mark Qt toggles on a click is put back before the handler runs.
template <typename Handler>
void connectClick(QAction* item, QObject* receiver, Handler handler)
{
    QObject::connect(item, &QAction::triggered, receiver, [item, handler] {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        handler();
    });
}

} // namespace

// --- Construction --------------------------------------------------------------------------

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , services_(services)
    , store_(services.programFolder.toStdString(),
             [this](const std::string& message) {
                 services_.windows.messageBox(this, message, "", MessageStyle::Exclamation);
             })
    , sounds_(services.programFolder.toStdString(), services.random, services.clock, services.media)
    , game_(std::make_unique<Game>(*this, services.random, services.clock, store_))
{
    setObjectName(QStringLiteral("frmBoard"));
    setWindowTitle(kProgramTitle);
    buildControls();
    buildMenus();
    waitwin = new MessageWindow(services_.windows, this);
    resize(pixelsFromTwips(kDesignClientWidth), pixelsFromTwips(kDesignClientHeight) + menuBar()->sizeHint().height());
    // The size rules count the frame in; they are kept whenever the window manager changes it.
    (new FrameWatch(*this))->onChange([this] { Form_Resize(); });
    Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    client_ = new QWidget(this);
    QFont small = client_->font();
    small.setPointSize(8); // the smallest text the game shows
    client_->setFont(small);
    setCentralWidget(client_);

    Toolbar = new QWidget(client_);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setAutoFillBackground(true);
    place(Toolbar, 0, 0, 5325, kToolbarHeight);

    auto scoreLabel = [this](const char* name, const char* caption, int left) {
        auto* label = new QLabel(QString::fromLatin1(caption), Toolbar);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(label, left, 0, kScoreLabelWidth, kScoreLabelHeight);
        label->hide();
        return label;
    };
    lblPlayer1_Score = scoreLabel("lblPlayer1_Score", "P1:", 30);
    lblPlayer2_Score = scoreLabel("lblPlayer2_Score", "P2:", 2130);

    for (int i = 0; i < 2; ++i) {
        auto* button = new QLabel(Toolbar);
        button->setObjectName(QStringLiteral("picChooseLetter%1").arg(i));
        button->setAlignment(Qt::AlignCenter);
        button->setAutoFillBackground(true);
        place(button, i == 0 ? 1200 : 1620, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
        button->installEventFilter(this);
        button->hide();
        picChooseLetter[i] = button;
    }

    // The notice wraps inside the toolbar's height: at a readable size it is wider than the strip.
    lblTbrMessage = new QLabel(QString::fromLatin1(kNoticeText), Toolbar);
    lblTbrMessage->setObjectName(QStringLiteral("lblTbrMessage"));
    lblTbrMessage->setWordWrap(true);
    lblTbrMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(lblTbrMessage, 30, 15, 5205, 495);

    Board = new BoardWidget(client_);
    place(Board, 0, 1650, 4275, 2715);
    Board->hide();
    connect(Board, &BoardWidget::squarePressed, this, &MainWindow::Iconbox_MouseDown);
    connect(Board, &BoardWidget::spacePressed, this, [this] { Iconbox_KeyDown(Qt::Key_Space); });

    lblAdvertising = new QLabel(QString::fromLatin1(kHintText), client_);
    lblAdvertising->setObjectName(QStringLiteral("lblAdvertising"));
    lblAdvertising->setWordWrap(true);
    lblAdvertising->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblAdvertising, 120, 540, 4815, 1035);
}

void MainWindow::buildMenus()
{
    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    mnuGame = menu("mnuGame", "&Game");
    mnuRestart = item(mnuGame, "mnuRestart", "&Start");
    mnuHighScoreList = item(mnuGame, "mnuHighScoreList", "&High Score List ...");
    mnuExit = item(mnuGame, "mnuExit", "E&xit");

    mnuOptions = menu("mnuOptions", "&Options");
    mnuUseMouseButtons = item(mnuOptions, "mnuUseMouseButtons", "Use Mouse Buttons (Left=S, Right=O)");
    mnu2players = item(mnuOptions, "mnu2players", "2 Player (Checked) / Play Computer (Unchecked)");
    mnuWatchComputer = item(mnuOptions, "mnuWatchComputer", "Watch Computer with Dialog Boxes");
    mnuColours = item(mnuOptions, "mnuColours", "Settings ...");
    // All three option items start with their mark; the mouse mode is then read from the file.
    for (QAction* option : {mnuUseMouseButtons, mnu2players, mnuWatchComputer}) {
        option->setCheckable(true);
        option->setChecked(true);
    }
    // The player mode and the watch mode are chosen in the players dialog before each game.
    mnu2players->setVisible(false);
    mnuWatchComputer->setVisible(false);

    mnuHelp = menu("mnuHelp", "&Help");
    mnuContents = item(mnuHelp, "mnuContents", "Contents ...");
    // F1 anywhere in the main window opens the help, as on every desktop.
    mnuContents->setShortcut(QKeySequence::HelpContents);
    mnuSampleScreen = item(mnuHelp, "mnuSampleScreen", "&Sample Screen ...");

    mnuAuthor = menu("mnuAuthor", "&About");
    mnuAboutGame = item(mnuAuthor, "mnuAboutGame", "The &Game");
    mnuAboutWebSite = item(mnuAuthor, "mnuAboutWebSite", "Go To My &Website");

    connectClick(mnuRestart, this, [this] { mnuRestart_Click(); });
    connectClick(mnuHighScoreList, this, [this] { mnuHighScoreList_Click(); });
    connectClick(mnuExit, this, [this] { mnuExit_Click(); });
    connectClick(mnuUseMouseButtons, this, [this] { mnuUseMouseButtons_Click(); });
    connectClick(mnu2players, this, [this] { mnu2players_Click(); });
    connectClick(mnuWatchComputer, this, [this] { mnuWatchComputer_Click(); });
    connectClick(mnuColours, this, [this] { mnuColours_Click(); });
    connectClick(mnuContents, this, [this] { mnuContents_Click(); });
    connectClick(mnuSampleScreen, this, [this] { mnuSampleScreen_Click(); });
    connectClick(mnuAboutGame, this, [this] { mnuAboutGame_Click(); });
    connectClick(mnuAboutWebSite, this, [this] { mnuAboutWebSite_Click(); });
}

void MainWindow::Form_Load()
{
    GameState& state = game_->state();
    state.difficulty = 1;
    state.watchComputer = false;
    CenterForm(*this);
    const settings::RecordFile file = store_.open();
    const bool mouse = settings::mouseModeOn(file);
    mnuUseMouseButtons->setChecked(mouse);
    state.mouseButtons = mouse;
}

// --- Sizing --------------------------------------------------------------------------------

QSize MainWindow::frameExtra() const
{
    // Before the window system has given a frame this is zero; it is taken afresh at every change.
    const QSize extra = frameGeometry().size() - geometry().size();
    return extra.expandedTo(QSize(0, 0));
}

int MainWindow::outerWidth() const { return twipsFromPixels(frameGeometry().width()); }
int MainWindow::outerHeight() const { return twipsFromPixels(frameGeometry().height()); }

bool MainWindow::gameInProgress() const { return !lblPlayer1_Score->isHidden() && !lblPlayer2_Score->isHidden(); }

void MainWindow::setOuterSize(int width, int height)
{
    const QSize extra = frameExtra();
    resize(pixelsFromTwips(width) - extra.width(), pixelsFromTwips(height) - extra.height());
}

void MainWindow::updateMinimumSize()
{
    const QSize extra = frameExtra();
    setMinimumSize(pixelsFromTwips(geometry::kMinWindowWidth) - extra.width(),
                   pixelsFromTwips(geometry::kMinWindowHeight) - extra.height());
}

// The locked size is the board's plus the window's margins; the client area is never let be
// smaller than menu bar, toolbar and board together, whatever the frame and title bar take.
void MainWindow::lockToBoard()
{
    const QSize extra = frameExtra();
    const int boardWidth = twipsFromPixels(Board->width()), boardHeight = twipsFromPixels(Board->height());
    const int needWidth = Board->x() + Board->width();
    const int needHeight = menuBar()->sizeHint().height() + Board->y() + Board->height();
    const int width = std::max(pixelsFromTwips(boardWidth + 120) - extra.width(), needWidth);
    const int height = std::max(pixelsFromTwips(boardHeight + 3 * geometry::kCellSize + 120) - extra.height(), needHeight);
    if (minimumSize() != QSize(width, height) || maximumSize() != QSize(width, height))
        setFixedSize(width, height);
    if (size() != QSize(width, height))
        resize(width, height);
}

void MainWindow::Form_Resize()
{
    if (resizing_)
        return;
    if (windowState() & Qt::WindowMaximized) {
        showNormal(); // raises this handler again
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        return;
    resizing_ = true;
    if (gameInProgress()) {
        lockToBoard();
    } else {
        updateMinimumSize();
        if (outerWidth() < geometry::kMinWindowWidth)
            setOuterSize(geometry::kMinWindowWidth, outerHeight());
        ElasticToolbar();
        if (outerHeight() < geometry::kMinWindowHeight)
            setOuterSize(outerWidth(), geometry::kMinWindowHeight);
    }
    resizing_ = false;
}

ToolbarLayout MainWindow::ElasticToolbarLayout(float outerWidth)
{
    ToolbarLayout layout;
    layout.toolbarWidth = outerWidth - 120.0f;
    layout.messageWidth = layout.toolbarWidth - 50.0f;
    layout.player1Left = 30.0f;
    layout.player2Left = layout.toolbarWidth - float(kScoreLabelWidth) - 30.0f;
    layout.letterSLeft = layout.toolbarWidth / 2.0f - 1.5f * float(kLetterButtonWidth) - 10.0f;
    layout.letterOLeft = float(kLetterButtonWidth) / 2.0f + layout.toolbarWidth / 2.0f + 10.0f;
    layout.advertisingWidth = layout.messageWidth;
    return layout;
}

void MainWindow::ElasticToolbar()
{
    const ToolbarLayout layout = ElasticToolbarLayout(float(outerWidth()));
    place(Toolbar, 0, 0, layout.toolbarWidth, kToolbarHeight);
    place(lblTbrMessage, 30, 15, layout.messageWidth, 495);
    place(lblPlayer1_Score, layout.player1Left, 0, kScoreLabelWidth, kScoreLabelHeight);
    place(lblPlayer2_Score, layout.player2Left, 0, kScoreLabelWidth, kScoreLabelHeight);
    place(picChooseLetter[0], layout.letterSLeft, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
    place(picChooseLetter[1], layout.letterOLeft, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
    place(lblAdvertising, 120, 540, layout.advertisingWidth, 1035);
}

void MainWindow::CenterForm(QWidget& window)
{
    centreOnScreen(window);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// A window manager may give the frame late; the size rules are kept with the frame it gives.
void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    Form_Resize();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// --- Setting up a game ---------------------------------------------------------------------

void MainWindow::mnuRestart_Click()
{
    {
        PlayersDialog dialog(game_->state(), store_, this);
        services_.windows.runModal(dialog);
    }
    // The dialog decides the player mode and the watch mode; the menu marks mirror them.
    // The watch item is shown only by the player-mode item, which is not offered.
    mnu2players->setChecked(game_->state().twoPlayers);
    mnuWatchComputer->setChecked(game_->state().watchComputer);
    CenterForm(*this);
    if (SetupBeforeStart())
        StartGame();
}

bool MainWindow::SetupBeforeStart()
{
    const geometry::BoardSize board = geometry::boardForWindow(outerWidth(), outerHeight());
    place(Board, 0, geometry::kBoardTop, board.width, board.height);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        services_.windows.messageBox(this, kMaximizedText, kMaximizedTitle, MessageStyle::Information);
        return false;
    }
    lblTbrMessage->hide();
    lblPlayer1_Score->show();
    lblPlayer2_Score->show();
    setBorder(lblPlayer1_Score, true);
    Form_Resize();
    ElasticToolbar();
    ConfigFile();
    // The board array, no letter chosen, the trimmed names in the labels, Player 1 to move.
    if (!game_->setUpBoard(board.rows, board.cols))
        return false;
    QPalette text = lblPlayer1_Score->palette();
    text.setColor(QPalette::WindowText, colourFromValue(Player1TextColour));
    lblPlayer1_Score->setPalette(text);
    text = lblPlayer2_Score->palette();
    text.setColor(QPalette::WindowText, colourFromValue(Player2TextColour));
    lblPlayer2_Score->setPalette(text);
    showTurn(Player::One);
    mnuRestart->setEnabled(false);
    lblAdvertising->hide();
    Board->show();
    CenterForm(*this);
    return true;
}

void MainWindow::StartGame()
{
    waitwin->ShowIt(QStringLiteral("Creating Grid..."), this);
    services_.windows.processEvents();
    picChooseLetter[0]->show();
    // In mouse-button mode the O button stays hidden, as the settings left it.
    if (!mnuUseMouseButtons->isChecked())
        picChooseLetter[1]->show();

    const avix::Board& board = game_->state().board;
    Board->setGrid(board.rows(), board.cols(), colourFromValue(GridColour.toInt()));
    const int last = board.squares() - 1;
    for (int i = 1; i <= last; ++i)
        if (const auto text = geometry::progressText(i, last))
            waitwin->ChangeIt(QString::fromStdString(*text));
    waitwin->ClearIt();
    Board->setFocus(Qt::OtherFocusReason);
}

// --- Applying the settings -----------------------------------------------------------------

QString MainWindow::programFile(const char* name) const { return ProgramFolder::file(services_.programFolder, name); }

void MainWindow::ConfigFile()
{
    const settings::RecordFile file = store_.open();
    const settings::Appearance look = settings::readAppearance(file);
    if (look.pieceSet) {
        PieceFileS = programFile(std::string(look.pieceSet->sFile).c_str());
        PieceFileO = programFile(std::string(look.pieceSet->oFile).c_str());
    }
    if (mnuUseMouseButtons->isChecked()) {
        showPicture(picChooseLetter[0], programFile(std::string(settings::kMousePicture).c_str()));
        picChooseLetter[1]->hide();
        setBorder(picChooseLetter[0], true);
    } else {
        showPicture(picChooseLetter[0], PieceFileS);
        showPicture(picChooseLetter[1], PieceFileO);
    }
    Player1TextColour = look.player1Text;
    setBackground(lblPlayer1_Score, colourFromValue(look.player1Back));
    Player2TextColour = look.player2Text;
    setBackground(lblPlayer2_Score, colourFromValue(look.player2Back));
    if (!mnuRestart->isEnabled()) {
        const bool player1 = lblPlayer1_Score->frameShape() == QFrame::Box;
        setBackground(Toolbar, background(player1 ? lblPlayer1_Score : lblPlayer2_Score));
    }
    GridColour = QString::fromStdString(look.gridColour);
}

void MainWindow::mnuUseMouseButtons_Click()
{
    const bool on = !mnuUseMouseButtons->isChecked();
    mnuUseMouseButtons->setChecked(on);
    if (on) {
        showPicture(picChooseLetter[0], programFile(std::string(settings::kMousePicture).c_str()));
        setBorder(picChooseLetter[0], true);
        picChooseLetter[1]->hide();
    } else {
        showPicture(picChooseLetter[0], PieceFileS);
        showPicture(picChooseLetter[1], PieceFileO);
        // Before a game both letter buttons stay hidden; a lone O button would float on the notice.
        picChooseLetter[1]->setVisible(!picChooseLetter[0]->isHidden());
        setBorder(picChooseLetter[0], false);
    }
    game_->state().mouseButtons = on;
    store_.update([on](settings::RecordFile& file) { settings::writeMouseMode(file, on); });
}

QColor MainWindow::colourFromValue(std::int32_t value)
{
    if (value == settings::kActiveTitleColour)
        return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    const auto bits = static_cast<std::uint32_t>(value);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

// A missing or unreadable picture is an empty one: the square or button just shows nothing.
QPixmap MainWindow::picture(const QString& path)
{
    if (path.isEmpty())
        return {};
    auto found = pictures_.constFind(path);
    if (found != pictures_.constEnd())
        return *found;
    QPixmap loaded(path);
    pictures_.insert(path, loaded);
    return loaded;
}

QPixmap MainWindow::pieceFor(Letter letter)
{
    return letter == Letter::S ? picture(PieceFileS) : letter == Letter::O ? picture(PieceFileO) : QPixmap();
}

void MainWindow::showPicture(QLabel* button, const QString& path)
{
    const QPixmap original = picture(path);
    if (original.isNull()) {
        button->clear();
        return;
    }
    const qreal ratio = button->devicePixelRatioF();
    const int side = std::min(button->width(), button->height()) - 2;
    QPixmap scaled = original.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    button->setPixmap(scaled);
}

void MainWindow::setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QColor MainWindow::background(const QWidget* widget) const { return widget->palette().color(QPalette::Window); }

void MainWindow::setBorder(QLabel* label, bool single)
{
    label->setFrameShape(single ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
}

// --- What the engine asks of the window ----------------------------------------------------

void MainWindow::setScoreCaption(Player player, const std::string& caption)
{
    (player == Player::One ? lblPlayer1_Score : lblPlayer2_Score)->setText(captionText(caption));
}

void MainWindow::showTurn(Player toMove)
{
    QLabel* mover = toMove == Player::One ? lblPlayer1_Score : lblPlayer2_Score;
    setBorder(lblPlayer1_Score, toMove == Player::One);
    setBorder(lblPlayer2_Score, toMove == Player::Two);
    const QColor colour = background(mover);
    setBackground(Toolbar, colour);
    setBackground(picChooseLetter[0], colour);
    setBackground(picChooseLetter[1], colour);
}

void MainWindow::setBoardPointer(Letter letter)
{
    const QPixmap piece = pieceFor(letter);
    if (piece.isNull()) {
        Board->unsetCursor();
        return;
    }
    Board->setCursor(QCursor(piece.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation), 16, 16));
}

void MainWindow::showSquare(int index, Letter letter)
{
    Board->setSquarePicture(index, pieceFor(letter));
}

void MainWindow::drawMatchLine(const MatchLine& line, Player player)
{
    Board->addMatchLine(line, background(player == Player::One ? lblPlayer1_Score : lblPlayer2_Score));
}

void MainWindow::messageBox(const std::string& text, const std::string& title, MessageStyle style)
{
    services_.windows.messageBox(this, text, title, style);
}

void MainWindow::showMoveMessage(const std::string& text, float seconds)
{
    waitwin->ShowIt(QString::fromStdString(text), this, seconds);
}

void MainWindow::processEvents() { services_.windows.processEvents(); }

void MainWindow::sleepMs(int milliseconds) { services_.windows.sleepMs(milliseconds); }

void MainWindow::requestSound(bool wait) { sounds_.play(wait); }

void MainWindow::showHighScores()
{
    HighScoreWindow frmhigh(store_, this);
    services_.windows.runModal(frmhigh);
}

void MainWindow::endProgram()
{
    ending_ = true;
    waitwin->ClearIt();
    hide();
    services_.windows.endProgram();
}

// --- Menu handlers -------------------------------------------------------------------------

void MainWindow::mnuHighScoreList_Click() { showHighScores(); }

void MainWindow::mnuExit_Click() { close(); }

void MainWindow::mnu2players_Click()
{
    game_->switchPlayerMode();
    const GameState& state = game_->state();
    mnu2players->setChecked(state.twoPlayers);
    mnuWatchComputer->setVisible(!state.twoPlayers);
    if (!state.twoPlayers)
        mnuWatchComputer->setChecked(state.watchComputer);
}

void MainWindow::mnuWatchComputer_Click()
{
    game_->switchWatchComputer();
    mnuWatchComputer->setChecked(game_->state().watchComputer);
}

void MainWindow::mnuColours_Click()
{
    {
        SettingsDialog frmOpts(game_->state(), store_, services_.programFolder, this);
        services_.windows.runModal(frmOpts);
    }
    ConfigFile();
}

void MainWindow::mnuContents_Click() { services_.help.showContents(programFile("avix.chm").toStdString()); }

void MainWindow::mnuSampleScreen_Click()
{
    SampleScreen frmSamp(services_.windows, services_.programFolder, this);
    services_.windows.runModal(frmSamp);
}

void MainWindow::mnuAboutGame_Click() { AboutBox::show(services_.windows, this); }

void MainWindow::mnuAboutWebSite_Click() { services_.shell.openUrl(AboutBox::kHomePage); }

// --- Board and letter buttons --------------------------------------------------------------

void MainWindow::picChooseLetter_Click(int index) { game_->chooseLetter(index == 0 ? Letter::S : Letter::O); }

void MainWindow::Iconbox_MouseDown(int index, Qt::MouseButton button)
{
    game_->pressSquare(index, button == Qt::LeftButton);
}

void MainWindow::Iconbox_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Space)
        PausePlay(services_.windows, this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i)
        if (watched == picChooseLetter[i] && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && picChooseLetter[i]->rect().contains(mouse->position().toPoint()))
                picChooseLetter_Click(i);
            return true;
        }
    return QMainWindow::eventFilter(watched, event);
}

// --- Closing -------------------------------------------------------------------------------

void MainWindow::Form_QueryUnload()
{
    if (!ending_ && !Board->isHidden())
        game_->endGame();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    waitwin->ClearIt();
    event->accept();
}

} // namespace avix
