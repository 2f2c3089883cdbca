// The main window: its controls, the sizing rules before and during a game, setting up the board,
// applying the settings file's look, and the menu and board handlers.
#include "ui/MainWindow.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "rules/BoardGeometry.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"
#include "settings/Appearance.h"
#include "settings/ConfigAccess.h"
#include "ui/AboutBox.h"
#include "ui/Announcer.h"
#include "ui/BoardWidget.h"
#include "ui/Colours.h"
#include "ui/DialogGeometry.h"
#include "ui/FrameWatch.h"
#include "ui/LetterButton.h"
#include "ui/MainMenus.h"
#include "ui/MaximizeAnswer.h"
#include "ui/MessageWindow.h"
#include "ui/NetworkPlay.h"
#include "ui/PausePlay.h"
#include "ui/PiecePictures.h"
#include "ui/PlayersDialog.h"
#include "ui/ScreenArea.h"
#include "ui/SampleScreen.h"
#include "ui/SettingsDialog.h"
#include "ui/ShownControls.h"
#include "ui/WindowView.h"

namespace avix {

namespace {

using geometry::kLetterButtonHeight;
using geometry::kLetterButtonTop;
using geometry::kLetterButtonWidth;
using geometry::kScoreLabelHeight;
using geometry::kScoreLabelWidth;
using geometry::kToolbarHeight;

constexpr int kDesignClientWidth = 5625, kDesignClientHeight = 4830;

const char* const kNoticeText = "BEFORE starting a game, resize the window for different board sizes";
const char* const kHintText = " Press the space bar during play to pause, or click on the -computer's move- messagebox."
                              " Remeber to check out the 'Help' and 'About' the author!";
const char* const kEndGameTitle = "Start";
const char* const kEndGameText = "End this game now? Its result counts as it stands.";
const char* const kMaximizedTitle = "Can't play game when Maximized";
const char* const kMaximizedText =
    "Board can't be setup when game is Maximized.\r\n\r\n"
    " Play game only in regular window mode, you can Still resize it to be very big :)\r\n"
    "You will have to restart the game sorry :(";

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height));
}

QLabel* wrappedLabel(QWidget* parent, const char* name, const char* text, Qt::Alignment alignment)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

} // namespace

// --- Construction --------------------------------------------------------------------------

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , modalWindows_(
          services.windows,
          [this] {
              if (game_)
                  game_->hold();
          },
          [this] {
              if (game_)
                  game_->release();
          })
    , services_{modalWindows_,   services.media,    services.help,          services.shell,
                services.random, services.clock,    services.scheduler,     services.programFolder,
                services.settingsFolder, services.makeDiscovery}
    , store_(services.settingsFolder.toStdString(),
             [this](const std::string& message) {
                 services_.windows.messageBox(this, message, "", MessageStyle::Exclamation);
             })
    , sounds_(services.programFolder.toStdString(), services.random, services.clock, services.media)
{
    setObjectName(QStringLiteral("frmBoard"));
    setWindowTitle(kProgramTitle);
    showScreenReadersOnlyShownControls();
    buildControls();
    buildMenus();
    messageWindow_ = new MessageWindow(services_.windows, this);
    messageWindow_->setPause([this] { pausePlay(); });
    maximizeAnswer_ = new MaximizeAnswer(*this, !services_.windows.placesWindows()); // Wayland's rule
    const WindowView::Controls controls{this,    toolbar_,   {player1Score_, player2Score_}, letterButtons_, board_,
                                        announcer_, messageWindow_, waiting_};
    view_ = std::make_unique<WindowView>(controls, services_.windows, sounds_, store_, pieces_);
    game_ = std::make_unique<Game>(*view_, services.random, services.clock, services.scheduler);
    view_->onUpdateCommands([this] { updateCommands(); });
    view_->onReturnBeforeGame([this] { returnBeforeGame(); });
    resize(pixelsFromTwips(kDesignClientWidth), pixelsFromTwips(kDesignClientHeight) + menuBar()->sizeHint().height());
    // The size rules count the frame in; they are kept whenever the window manager changes it.
    (new FrameWatch(*this))->onChange([this] { formResize(); });
    formLoad();
}

MainWindow::~MainWindow() { services_.scheduler.cancel(progressTicket_); }

void MainWindow::buildControls()
{
    client_ = new QWidget(this);
    QFont small = client_->font();
    small.setPointSize(8); // the smallest text the game shows
    client_->setFont(small);
    setCentralWidget(client_);

    buildToolbar();

    board_ = new BoardWidget(client_);
    place(board_, 0, 1650, 4275, 2715);
    board_->hide();
    connect(board_, &BoardWidget::squarePressed, this, &MainWindow::iconboxMouseDown);
    connect(board_, &BoardWidget::spacePressed, this, [this] { iconboxKeyDown(Qt::Key_Space); });
    connect(board_, &BoardWidget::letterKeyPressed, this, &MainWindow::iconboxLetterKey);
    connect(board_, &BoardWidget::placeKeyPressed, this, &MainWindow::iconboxPlaceKey);
    // Screen readers read the letters from the game itself; keys wait while the computer moves.
    board_->setLetterSource([this](int index) { return game_->position().at(index); });
    board_->setInputHeld([this] { return game_->computerMoving() || endRunning(); });

    announcer_ = new Announcer(client_);

    hint_ = wrappedLabel(client_, "lblAdvertising", kHintText, Qt::AlignLeft | Qt::AlignTop);
    place(hint_, 120, 540, 4815, 1035);
}

// The strip above the board: both score labels and letter buttons, hidden until a game is set
// up, and the notice that shows until then.
void MainWindow::buildToolbar()
{
    toolbar_ = new QWidget(client_);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setAccessibleName(QStringLiteral("Scores and letters"));
    toolbar_->setAutoFillBackground(true);
    place(toolbar_, 0, 0, 5325, kToolbarHeight);
    toolbarPalette_ = toolbar_->palette();

    auto scoreLabel = [this](const char* name, const char* caption, int left) {
        auto* label = new QLabel(QString::fromLatin1(caption), toolbar_);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(label, left, 0, kScoreLabelWidth, kScoreLabelHeight);
        label->hide();
        return label;
    };
    player1Score_ = scoreLabel("lblPlayer1_Score", "P1:", 30);
    buildWaitingNote();
    player2Score_ = scoreLabel("lblPlayer2_Score", "P2:", 2130);

    for (int i = 0; i < 2; ++i) {
        auto* button = new LetterButton(toolbar_);
        button->setObjectName(QStringLiteral("picChooseLetter%1").arg(i));
        button->setLetterName(i == 0 ? QStringLiteral("Letter S") : QStringLiteral("Letter O"));
        place(button, i == 0 ? 1200 : 1620, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
        connect(button, &QAbstractButton::clicked, this, [this, i] { picChooseLetterClick(i); });
        button->hide();
        letterButtons_[i] = button;
    }

    // The notice wraps inside the toolbar's height: at a readable size it is wider than the strip.
    notice_ = wrappedLabel(toolbar_, "lblTbrMessage", kNoticeText, Qt::AlignLeft | Qt::AlignVCenter);
    place(notice_, 30, 15, 5205, 495);
}

void MainWindow::buildMenus()
{
    menus_ = std::make_unique<MainMenus>(*menuBar());
    const std::pair<QAction*, void (MainWindow::*)()> handlers[] = {
        {menus_->startItem, &MainWindow::mnuRestartClick},
        {menus_->networkItem, &MainWindow::openNetworkGame},
        {menus_->undoItem, &MainWindow::mnuUndoClick},
        {menus_->redoItem, &MainWindow::mnuRedoClick},
        {menus_->hintItem, &MainWindow::mnuHintClick},
        {menus_->playAgainItem, &MainWindow::mnuPlayAgainClick},
        {menus_->highScoresItem, &MainWindow::openHighScoreList},
        {menus_->exitItem, &MainWindow::mnuExitClick},
        {menus_->mouseButtonsItem, &MainWindow::mnuUseMouseButtonsClick},
        {menus_->twoPlayersItem, &MainWindow::mnu2playersClick},
        {menus_->watchComputerItem, &MainWindow::mnuWatchComputerClick},
        {menus_->settingsItem, &MainWindow::openSettings},
        {menus_->contentsItem, &MainWindow::openHelp},
        {menus_->sampleScreenItem, &MainWindow::openSampleScreen},
        {menus_->aboutGameItem, &MainWindow::openAbout},
        {menus_->webSiteItem, &MainWindow::openWebSite},
    };
    for (const auto& [item, handler] : handlers)
        MainMenus::onClick(item, this, [this, handler = handler] { (this->*handler)(); });
}

void MainWindow::formLoad()
{
    game_->setLevel(Level::High);
    game_->setWatchComputer(false);
    centerForm(*this);
    const settings::RecordFile file = store_.open();
    setMouseMode(settings::mouseModeOn(file));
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

bool MainWindow::gameInProgress() const { return showing_ == Showing::Board; }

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
    const int needWidth = board_->x() + board_->width();
    const int needHeight = menuBar()->sizeHint().height() + board_->y() + board_->height();
    const int width = std::max(pixelsFromTwips(geometry::lockedWindowWidth(boardSize_)) - extra.width(), needWidth);
    const int height = std::max(pixelsFromTwips(geometry::lockedWindowHeight(boardSize_)) - extra.height(), needHeight);
    if (minimumSize() != QSize(width, height) || maximumSize() != QSize(width, height))
        setFixedSize(width, height);
    if (size() != QSize(width, height))
        resize(width, height);
}

void MainWindow::formResize()
{
    if (resizing_ || maximizeAnswer_->answering()) // the compositor's maximize is being answered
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
        elasticToolbar();
        if (outerHeight() < geometry::kMinWindowHeight)
            setOuterSize(outerWidth(), geometry::kMinWindowHeight);
    }
    resizing_ = false;
}

void MainWindow::elasticToolbar()
{
    const geometry::ToolbarLayout layout = geometry::toolbarLayout(float(outerWidth()));
    place(toolbar_, 0, 0, layout.toolbarWidth, kToolbarHeight);
    place(notice_, 30, 15, layout.messageWidth, 495);
    place(player1Score_, layout.player1Left, 0, kScoreLabelWidth, kScoreLabelHeight);
    place(player2Score_, layout.player2Left, 0, kScoreLabelWidth, kScoreLabelHeight);
    place(letterButtons_[0], layout.letterSLeft, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
    place(letterButtons_[1], layout.letterOLeft, kLetterButtonTop, kLetterButtonWidth, kLetterButtonHeight);
    const float waitingLeft = layout.player1Left + float(kScoreLabelWidth) + 30.0f;
    place(waiting_, waitingLeft, 0, std::max(layout.letterSLeft - waitingLeft - 30.0f, 0.0f), kScoreLabelHeight);
    place(hint_, 120, 540, layout.advertisingWidth, 1035);
}

void MainWindow::centerForm(QWidget& window) { centreOnScreen(window); }

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    formResize();
}

// A window manager may give the frame late; the size rules are kept with the frame it gives.
void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    formResize();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        formResize();
}

// --- Setting up a game ---------------------------------------------------------------------

void MainWindow::mnuRestartClick()
{
    // With the option to play again, Start during a game offers to end it first; the window then
    // returns to how it was before a game, for the player to size the next board.
    if (gameInProgress()) {
        if (game_->state().playAgain && !game_->finished()
            && services_.windows.askYesNo(this, kEndGameText, kEndGameTitle))
            game_->endGame();
        return;
    }
    network_.reset(); // a network game before this one is over
    PlayersChoice choice;
    {
        PlayersDialog dialog(game_->state(), store_, this);
        services_.windows.runModal(dialog);
        choice = dialog.choice();
    }
    game_->choosePlayers(choice);
    // The dialog decides the player mode and the watch mode; the menu marks mirror them.
    showPlayerModes();
    // Closed with Escape or its close button: no game, and the window stays as it was.
    if (!choice.confirmed)
        return;
    emit startChosen();
    centerForm(*this);
    if (setupBeforeStart())
        startGame();
}

// The board the window's size gives now.
geometry::BoardSize MainWindow::windowBoard() const
{
    geometry::BoardSize board = geometry::boardForWindow(outerWidth(), outerHeight());
    // A window dragged to the screen's whole size would lock a little wider and taller than it.
    if (const QRect area = availableAreaTwips(*this); !area.isEmpty())
        board = geometry::fitBoardToArea(board, area.width(), area.height());
    return board;
}

bool MainWindow::setupBeforeStart(std::optional<geometry::BoardSize> given)
{
    const geometry::BoardSize board = given ? *given : windowBoard();
    boardSize_ = board;
    place(board_, 0, geometry::kBoardTop, board.width, board.height);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        services_.windows.messageBox(this, kMaximizedText, kMaximizedTitle, MessageStyle::Information);
        return false;
    }
    showing_ = Showing::Board;
    notice_->hide();
    player1Score_->show();
    player2Score_->show();
    WindowView::setBorder(*player1Score_, true);
    formResize();
    elasticToolbar();
    configFile();
    // The board array, no letter chosen, the trimmed names in the labels, Player 1 to move.
    if (!game_->setUpBoard(board.rows, board.cols))
        return false;
    setTextColour(*player1Score_, colourFromValue(Player1TextColour));
    setTextColour(*player2Score_, colourFromValue(Player2TextColour));
    view_->showTurn(Player::One);
    hint_->hide();
    board_->show();
    centerForm(*this);
    keepInsideAvailableArea(*this);
    return true;
}

void MainWindow::startGame()
{
    messageWindow_->showIt(QStringLiteral("Creating Grid..."), this);
    letterButtons_[0]->show();
    // In mouse-button mode the O button stays hidden, as the settings left it.
    if (!game_->state().mouseButtons)
        letterButtons_[1]->show();

    const avix::Board& board = game_->position().board();
    board_->setGrid(board.rows(), board.cols(), colourFromValue(GridColour.toInt()));
    auto texts = std::make_shared<std::vector<QString>>();
    const int last = board.squares() - 1;
    for (int i = 1; i <= last; ++i)
        if (const auto text = geometry::progressText(i, last))
            texts->push_back(QString::fromStdString(*text));
    services_.scheduler.cancel(progressTicket_);
    showProgress(std::move(texts), 0);
}

// Each progress text stays up for one turn of the event loop, so that it is painted; after the
// last the window closes and the board takes the keyboard.
void MainWindow::showProgress(std::shared_ptr<const std::vector<QString>> texts, std::size_t next)
{
    progressTicket_ = services_.scheduler.after(0, [this, texts, next] {
        progressTicket_ = 0;
        if (next == texts->size()) {
            messageWindow_->clearIt();
            board_->setFocus(Qt::OtherFocusReason);
            updateCommands();
            return;
        }
        messageWindow_->changeIt((*texts)[next]);
        showProgress(texts, next + 1);
    });
}

// --- Applying the settings' look -----------------------------------------------------------

QString MainWindow::programFile(const char* name) const { return ProgramFolder::file(services_.programFolder, name); }

void MainWindow::configFile()
{
    const settings::RecordFile file = store_.open();
    const settings::Appearance look = settings::readAppearance(file);
    if (look.pieceSet) {
        pieces_.PieceFileS = programFile(std::string(look.pieceSet->sFile).c_str());
        pieces_.PieceFileO = programFile(std::string(look.pieceSet->oFile).c_str());
    }
    if (game_->state().mouseButtons) {
        showMouseButtons();
    } else {
        showPieceButtons();
    }
    Player1TextColour = look.player1Text;
    setBackground(*player1Score_, colourFromValue(look.player1Back));
    Player2TextColour = look.player2Text;
    setBackground(*player2Score_, colourFromValue(look.player2Back));
    // Only a game on the board colours the toolbar: before one (also after a game, with
    // another to follow) the notice keeps the toolbar's own colours.
    if (gameInProgress()) {
        const bool player1 = game_->position().toMove() == Player::One;
        setBackground(*toolbar_, background(player1 ? *player1Score_ : *player2Score_));
    }
    GridColour = QString::fromStdString(look.gridColour);
}

void MainWindow::showPieceButtons()
{
    pieces_.showOn(*letterButtons_[0], pieces_.PieceFileS);
    pieces_.showOn(*letterButtons_[1], pieces_.PieceFileO);
}

// In mouse-button mode the S button shows the mouse, with a border, and the O button is hidden.
void MainWindow::showMouseButtons()
{
    pieces_.showOn(*letterButtons_[0], programFile(std::string(settings::kMousePicture).c_str()));
    letterButtons_[1]->hide();
    letterButtons_[0]->setBorder(true);
}

void MainWindow::mnuUseMouseButtonsClick()
{
    const bool on = !game_->state().mouseButtons;
    setMouseMode(on);
    if (on) {
        showMouseButtons();
    } else {
        showPieceButtons();
        // Before a game both letter buttons stay hidden; a lone O button would float on the notice.
        letterButtons_[1]->setVisible(gameInProgress());
        letterButtons_[0]->setBorder(false);
    }
    store_.update([on](settings::RecordFile& file) { settings::writeMouseMode(file, on); });
}

// --- Menu handlers -------------------------------------------------------------------------

void MainWindow::openHighScoreList() { view_->showHighScores(); }

void MainWindow::mnuExitClick() { close(); }

void MainWindow::mnu2playersClick()
{
    game_->switchPlayerMode();
    // The watch item is offered exactly while this item has chosen to play the computer.
    menus_->watchComputerItem->setVisible(!game_->state().twoPlayers);
    showPlayerModes();
}

void MainWindow::mnuWatchComputerClick()
{
    game_->switchWatchComputer();
    showPlayerModes();
}

void MainWindow::setMouseMode(bool on)
{
    game_->setMouseButtons(on);
    menus_->mouseButtonsItem->setChecked(on);
}

// The menu marks mirror the player mode and the watch mode. Only the player-mode item, which is
// not offered, shows the watch item: the players dialog leaves it hidden whatever it chose.
void MainWindow::showPlayerModes()
{
    const GameState& state = game_->state();
    menus_->twoPlayersItem->setChecked(state.twoPlayers);
    menus_->watchComputerItem->setChecked(state.watchComputer);
}

void MainWindow::openSettings()
{
    {
        SettingsDialog frmOpts(store_, services_.programFolder, this);
        services_.windows.runModal(frmOpts);
        if (frmOpts.savedWaitTime())
            game_->setWaitWindowTime(*frmOpts.savedWaitTime());
    }
    configFile();
}

void MainWindow::openHelp() { services_.help.showContents(programFile("avix.chm").toStdString(), this); }

void MainWindow::openSampleScreen()
{
    SampleScreen frmSamp(services_.windows, services_.programFolder, this);
    services_.windows.runModal(frmSamp);
}

void MainWindow::openAbout() { AboutBox::show(services_.windows, this); }

void MainWindow::openWebSite()
{
    if (!services_.shell.openUrl(AboutBox::kHomePage))
        services_.windows.messageBox(this, AboutBox::noBrowserText(), AboutBox::kNoBrowserTitle,
                                     MessageStyle::Information);
}

// --- Board and letter buttons --------------------------------------------------------------

void MainWindow::picChooseLetterClick(int index) { game_->chooseLetter(index == 0 ? Letter::S : Letter::O); }

void MainWindow::iconboxMouseDown(int index, Qt::MouseButton button)
{
    // A press anywhere on the board while the computer moves hurries it through its turn.
    if (game_->computerMoving()) {
        game_->hurry();
        return;
    }
    // In mouse-button mode the left button places S and any other O; else the chosen letter.
    const GameState& state = game_->state();
    const Letter letter = !state.mouseButtons ? state.currentLetter : button == Qt::LeftButton ? Letter::S : Letter::O;
    game_->pressSquare(index, letter);
}

void MainWindow::iconboxKeyDown(int keyCode)
{
    if (keyCode == Qt::Key_Space)
        pausePlay();
}

// The pause box, like every modal window, holds the game's next step until it is closed; that
// step then gets its whole wait. The end of a game is not paused.
void MainWindow::pausePlay()
{
    if (!endRunning())
        avix::pausePlay(services_.windows, this);
}

bool MainWindow::endRunning() const { return game_ && game_->stage() == Game::Stage::Ending; }

// S or O places that letter in either mode, through the same click cycle as a press.
void MainWindow::iconboxLetterKey(int index, Letter letter)
{
    if (!game_->computerMoving())
        game_->pressSquare(index, letter);
}

void MainWindow::iconboxPlaceKey(int index) { iconboxMouseDown(index, Qt::LeftButton); }

// The first arrow key gives the board the keyboard, wherever it was; Escape hurries the computer.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && game_->computerMoving()) {
        game_->hurry();
        return;
    }
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && gameInProgress() && !board_->hasFocus()) {
        board_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- Closing -------------------------------------------------------------------------------

void MainWindow::formQueryUnload()
{
    // A game set up and not yet ended ends now; before the first game there is none.
    if (!view_->ending() && game_->stage() != Game::Stage::NoGame)
        game_->endGame();
}

// A close during a game starts its end; the window stays until the end has run its course
// (its sounds, boxes and high score list), which then ends the program. A close is the end of
// the run whatever the option to play again: a close that comes while a game's end is already
// running waits for it, and the program then ends instead of returning for another game.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (gameInProgress())
        game_->setPlayAgain(false); // for this run only: the player's option is kept as it is
    formQueryUnload();
    messageWindow_->clearIt();
    if (game_->stage() == Game::Stage::Ending && !view_->ending()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace avix
