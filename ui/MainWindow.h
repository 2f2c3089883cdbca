// The main window (frmBoard): toolbar, board, notices and menus; sizes the board to the window when
// a game is set up and hands the menus' and the board's events to the game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPalette>

#include "core/Scheduler.h"
#include "rules/BoardGeometry.h"
#include "game/Game.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPool.h"
#include "platform/NetworkDiscovery.h"
#include "ui/HoldingWindowSystem.h"
#include "ui/PiecePictures.h"
#include "ui/Services.h"

class QLabel;

namespace avix {

class Announcer;
class BoardWidget;
class LetterButton;
struct MainMenus;
class MaximizeAnswer;
class MessageWindow;
class NetworkPlay;
class WindowView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return *game_; }
    settings::SettingsStore& store() { return store_; }
    MessageWindow& messageWindow() { return *messageWindow_; }
    // What the engine is shown on, and the pictures it shows.
    WindowView& view() { return *view_; }
    PiecePictures& pieces() { return pieces_; }

    // Moves a window to the centre of its screen, by its outer size.
    static void centerForm(QWidget& window);

    // The window's outer size in twips, frame included where the window system gives one.
    int outerWidth() const;
    int outerHeight() const;
    bool gameInProgress() const;

    // --- Handlers and procedures ------------------------------------------------------------
    void mnuRestartClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuHintClick();
    void mnuPlayAgainClick();
    void openHighScoreList();
    void mnuExitClick();
    void mnuUseMouseButtonsClick();
    void mnu2playersClick();
    void mnuWatchComputerClick();
    void openSettings();
    void openHelp();
    void openSampleScreen();
    void openAbout();
    void openWebSite();
    void picChooseLetterClick(int index);
    void iconboxMouseDown(int index, Qt::MouseButton button);
    void iconboxKeyDown(int keyCode);
    // S or O typed on a cell places that letter; Return places as a left-button press does.
    void iconboxLetterKey(int index, Letter letter);
    void iconboxPlaceKey(int index);

    // The option to play another game after this one, as the player's own options keep it.
    void setPlayAgain(bool on);
    // Whether the first Undo or Hint of a game that still counts asks before it makes the game
    // a practice game, as the player's own options keep it.
    void setAskBeforePractice(bool on) { askBeforePractice_ = on; }
    // Start, Undo, Redo and Hint offered exactly when the game can do them.
    void updateCommands();
    // Back to how the window was before the first game: the next Start sizes a board afresh.
    void returnBeforeGame();

    bool setupBeforeStart(std::optional<geometry::BoardSize> board = std::nullopt);
    // The board a game started now would have, from the window's size.
    geometry::BoardSize windowBoard() const;
    // Game > Play Over the Network ...: the "Network Game" dialog, and the game it starts.
    void openNetworkGame();
    // A game over the network begins here: two players (Player 1 the host) on rows x cols.
    void startNetworkGame(const std::string& player1, const std::string& player2, int rows, int cols);
    // The port a hosted game listens on, as the player last typed it (0: the system's choice).
    void setNetworkPort(quint16 port) { networkPort_ = port; }
    void startGame();
    void configFile();
    void formResize();
    void elasticToolbar();

    QString GridColour; // decimal text of a colour value
    std::int32_t Player1TextColour = 0, Player2TextColour = 0;

signals:
    // "&Start" was chosen: the window's size and place are the player's choice for the board.
    void startChosen();
    // The option to play again was switched by the player.
    void playAgainChanged(bool on);
    // A game has ended and the window is as it was before the first one.
    void returnedBeforeGame();
    // The player answered the practice question with "Do not ask again".
    void practiceQuestionDropped();
    // A network game was hosted on this port, as the player typed it (0: the system's choice).
    void networkPortChosen(quint16 port);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void buildWaitingNote();
    void formLoad();
    void formQueryUnload();
    void setOuterSize(int width, int height);
    QSize frameExtra() const;
    void updateMinimumSize();
    void lockToBoard();
    QString programFile(const char* name) const;
    void showPieceButtons();
    void showMouseButtons();
    // The menu marks hold the modes the game plays by: each is set here together with the game.
    void setMouseMode(bool on);
    void pausePlay();
    // The end of a game is running: the window answers no command until its boxes.
    bool endRunning() const;
    // Asks, when the game still counts, before an undo or a hint makes it a practice game.
    bool confirmPractice();
    void showPlayerModes();
    void showProgress(std::shared_ptr<const std::vector<QString>> texts, std::size_t next);

    // The controls; each carries its design name as its objectName ("lblPlayer1_Score", "Board",
    // "mnuRestart", ...), which is how tests and tools find them.
    QWidget* toolbar_ = nullptr;                   // Toolbar
    QLabel* player1Score_ = nullptr;               // lblPlayer1_Score
    QLabel* player2Score_ = nullptr;               // lblPlayer2_Score
    std::array<LetterButton*, 2> letterButtons_{}; // picChooseLetter0 (S), picChooseLetter1 (O)
    QLabel* notice_ = nullptr;                     // lblTbrMessage
    QLabel* waiting_ = nullptr;                    // lblWaitingFor: "Waiting for NAME ..." over the network
    QLabel* hint_ = nullptr;                       // lblAdvertising
    BoardWidget* board_ = nullptr;                 // Board
    MessageWindow* messageWindow_ = nullptr;       // waitwin
    MaximizeAnswer* maximizeAnswer_ = nullptr;     // a maximize the window system insists on
    Announcer* announcer_ = nullptr;               // lblAnnouncement: heard by screen readers, not seen

    std::unique_ptr<MainMenus> menus_;

    HoldingWindowSystem modalWindows_; // holds the game while any modal window is up
    Services services_;
    settings::SettingsStore store_;
    SoundPool sounds_;
    PiecePictures pieces_;
    std::unique_ptr<WindowView> view_; // made before the game and outlives it
    std::unique_ptr<Game> game_;
    std::unique_ptr<NetworkDiscovery> discovery_; // made when a network game is first asked for
    std::unique_ptr<NetworkPlay> network_;        // a network game's connection; goes first
    quint16 networkPort_ = 0;
    QWidget* client_ = nullptr;
    QPalette toolbarPalette_;              // the toolbar's look before any game
    geometry::BoardSize boardSize_;        // the board of the game in progress
    // What the window shows: the notice before a game, or a game's board (from its set-up until
    // the window returns for another game).
    enum class Showing { BeforeGame, Board };
    Showing showing_ = Showing::BeforeGame;
    bool resizing_ = false;                // a size change of our own is under way
    bool askBeforePractice_ = true;
    Scheduler::Ticket progressTicket_ = 0; // the next text of the board's progress window
};

} // namespace avix
