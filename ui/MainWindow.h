// The main window (frmBoard): toolbar, board, notices and menus; carries out what the engine
// asks of the window and sizes the board to the window when a game is set up.
#pragma once

#include <cstdint>
#include <memory>

#include <QHash>
#include <QMainWindow>
#include <QPixmap>

#include "game/Game.h"
#include "game/GameView.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPool.h"
#include "ui/Services.h"

class QAction;
class QLabel;
class QMenu;

namespace avix {

class BoardWidget;
class MessageWindow;

// The toolbar's layout for a window width, in single-precision twips (half twips stay unrounded).
struct ToolbarLayout {
    float toolbarWidth = 0, messageWidth = 0, advertisingWidth = 0;
    float player1Left = 0, player2Left = 0, letterSLeft = 0, letterOLeft = 0;
};

class MainWindow : public QMainWindow, public GameView {
    Q_OBJECT
public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return *game_; }
    settings::SettingsStore& store() { return store_; }
    MessageWindow& messageWindow() { return *waitwin; }

    // Moves a window to the centre of its screen, by its outer size.
    static void CenterForm(QWidget& window);
    static ToolbarLayout ElasticToolbarLayout(float outerWidth);
    // A colour value (R + 256 G + 65536 B, or the active title bar's) as a colour to paint with.
    static QColor colourFromValue(std::int32_t value);

    // The window's outer size in twips, frame included where the window system gives one.
    int outerWidth() const;
    int outerHeight() const;
    bool gameInProgress() const;

    // --- GameView ----------------------------------------------------------------------
    void setScoreCaption(Player player, const std::string& caption) override;
    void showTurn(Player toMove) override;
    void setBoardPointer(Letter letter) override;
    void showSquare(int index, Letter letter) override;
    void drawMatchLine(const MatchLine& line, Player player) override;
    void messageBox(const std::string& text, const std::string& title, MessageStyle style) override;
    void showMoveMessage(const std::string& text, float seconds) override;
    void processEvents() override;
    void sleepMs(int milliseconds) override;
    void requestSound(bool wait) override;
    void showHighScores() override;
    void endProgram() override;

    // --- Controls, by their design names ---------------------------------------------------
    QWidget* Toolbar = nullptr;
    QLabel* lblPlayer1_Score = nullptr;
    QLabel* lblPlayer2_Score = nullptr;
    QLabel* picChooseLetter[2] = {nullptr, nullptr};
    QLabel* lblTbrMessage = nullptr;
    QLabel* lblAdvertising = nullptr;
    BoardWidget* Board = nullptr;
    MessageWindow* waitwin = nullptr;

    QMenu* mnuGame = nullptr;
    QAction* mnuRestart = nullptr;
    QAction* mnuHighScoreList = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuUseMouseButtons = nullptr;
    QAction* mnu2players = nullptr;
    QAction* mnuWatchComputer = nullptr;
    QAction* mnuColours = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSampleScreen = nullptr;
    QMenu* mnuAuthor = nullptr;
    QAction* mnuAboutGame = nullptr;
    QAction* mnuAboutWebSite = nullptr;

    // --- Handlers and procedures ------------------------------------------------------------
    void mnuRestart_Click();
    void mnuHighScoreList_Click();
    void mnuExit_Click();
    void mnuUseMouseButtons_Click();
    void mnu2players_Click();
    void mnuWatchComputer_Click();
    void mnuColours_Click();
    void mnuContents_Click();
    void mnuSampleScreen_Click();
    void mnuAboutGame_Click();
    void mnuAboutWebSite_Click();
    void picChooseLetter_Click(int index);
    void Iconbox_MouseDown(int index, Qt::MouseButton button);
    void Iconbox_KeyDown(int keyCode);

    bool SetupBeforeStart();
    void StartGame();
    void ConfigFile();
    void Form_Resize();
    void ElasticToolbar();

    QString PieceFileS, PieceFileO;  // full paths of the chosen piece set
    QString GridColour;              // decimal text of a colour value
    std::int32_t Player1TextColour = 0, Player2TextColour = 0;

signals:
    // "&Start" was chosen: the window's size and place are the player's choice for the board.
    void startChosen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Load();
    void Form_QueryUnload();
    void setOuterSize(int width, int height);
    QSize frameExtra() const;
    void updateMinimumSize();
    void lockToBoard();
    QPixmap picture(const QString& path);
    QPixmap pieceFor(Letter letter);
    void showPicture(QLabel* button, const QString& path);
    void setBackground(QWidget* widget, const QColor& colour);
    QColor background(const QWidget* widget) const;
    void setBorder(QLabel* label, bool single);
    QString programFile(const char* name) const;

    Services services_;
    settings::SettingsStore store_;
    SoundPool sounds_;
    std::unique_ptr<Game> game_;
    QWidget* client_ = nullptr;
    QHash<QString, QPixmap> pictures_;
    bool ending_ = false;    // the program is ending: close without the end of the game
    bool resizing_ = false;  // a size change of our own is under way
};

} // namespace avix
