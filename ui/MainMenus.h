// The main window's menu bar: its menus, items, marks and shortcuts, each named by its design name.
#pragma once

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace avix {

struct MainMenus {
    // Fills the bar with the four menus, the option items marked and the mode items not offered.
    explicit MainMenus(QMenuBar& bar);

    // Runs the handler when the item is chosen. Checkable items hold the game's modes and each
    // handler sets the mark itself, so the mark Qt toggles on a click is put back before it runs.
    static void onClick(QAction* item, QObject* receiver, std::function<void()> handler);

    QMenu* gameMenu = nullptr;            // mnuGame
    QAction* startItem = nullptr;         // mnuRestart
    QAction* networkItem = nullptr;       // mnuNetworkGame
    QAction* undoItem = nullptr;          // mnuUndo
    QAction* redoItem = nullptr;          // mnuRedo
    QAction* hintItem = nullptr;          // mnuHint
    QAction* highScoresItem = nullptr;    // mnuHighScoreList
    QAction* exitItem = nullptr;          // mnuExit
    QMenu* optionsMenu = nullptr;         // mnuOptions
    QAction* mouseButtonsItem = nullptr;  // mnuUseMouseButtons
    QAction* twoPlayersItem = nullptr;    // mnu2players
    QAction* watchComputerItem = nullptr; // mnuWatchComputer
    QAction* playAgainItem = nullptr;     // mnuPlayAgain
    QAction* settingsItem = nullptr;      // mnuColours
    QMenu* helpMenu = nullptr;            // mnuHelp
    QAction* contentsItem = nullptr;      // mnuContents
    QAction* sampleScreenItem = nullptr;  // mnuSampleScreen
    QMenu* aboutMenu = nullptr;           // mnuAuthor
    QAction* aboutGameItem = nullptr;     // mnuAboutGame
    QAction* webSiteItem = nullptr;       // mnuAboutWebSite
};

} // namespace avix
