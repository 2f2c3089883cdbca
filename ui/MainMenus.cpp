// The main window's menu bar: its menus, items, marks and shortcuts.
#include "ui/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace avix {

namespace {

QMenu* addMenu(QMenuBar& bar, const char* name, const char* caption)
{
    QMenu* menu = bar.addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The desktop's own keys for a standard command, with `key` among them whatever the desktop.
QList<QKeySequence> withKey(QKeySequence::StandardKey standard, const QKeySequence& key)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(key))
        keys.prepend(key);
    return keys;
}

} // namespace

MainMenus::MainMenus(QMenuBar& bar)
{
    gameMenu = addMenu(bar, "mnuGame", "&Game");
    startItem = addItem(gameMenu, "mnuRestart", "&Start");
    networkItem = addItem(gameMenu, "mnuNetworkGame", "Play Over the Network ...");
    undoItem = addItem(gameMenu, "mnuUndo", "&Undo");
    redoItem = addItem(gameMenu, "mnuRedo", "&Redo");
    hintItem = addItem(gameMenu, "mnuHint", "H&int");
    gameMenu->addSeparator();
    highScoresItem = addItem(gameMenu, "mnuHighScoreList", "&High Score List ...");
    exitItem = addItem(gameMenu, "mnuExit", "E&xit");
    startItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    networkItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    undoItem->setShortcuts(withKey(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
    redoItem->setShortcuts(withKey(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    // A hint makes the game a practice game: never one stray key.
    hintItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // Nothing to take back, play again or hint before a game.
    for (QAction* item : {undoItem, redoItem, hintItem})
        item->setEnabled(false);
    exitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    optionsMenu = addMenu(bar, "mnuOptions", "&Options");
    mouseButtonsItem = addItem(optionsMenu, "mnuUseMouseButtons", "Use Mouse Buttons (Left=S, Right=O)");
    twoPlayersItem = addItem(optionsMenu, "mnu2players", "2 Player (Checked) / Play Computer (Unchecked)");
    watchComputerItem = addItem(optionsMenu, "mnuWatchComputer", "Watch Computer with Dialog Boxes");
    playAgainItem = addItem(optionsMenu, "mnuPlayAgain", "Play Another Game After This One");
    settingsItem = addItem(optionsMenu, "mnuColours", "Settings ...");
    // Off until the player's own options say otherwise.
    playAgainItem->setCheckable(true);
    playAgainItem->setChecked(false);
    // All three option items start with their mark; the mouse mode is then read from the file.
    for (QAction* option : {mouseButtonsItem, twoPlayersItem, watchComputerItem}) {
        option->setCheckable(true);
        option->setChecked(true);
    }
    // The player mode and the watch mode are chosen in the players dialog before each game.
    twoPlayersItem->setVisible(false);
    watchComputerItem->setVisible(false);

    helpMenu = addMenu(bar, "mnuHelp", "&Help");
    contentsItem = addItem(helpMenu, "mnuContents", "Contents ...");
    // F1 anywhere in the main window opens the help, as on every desktop.
    contentsItem->setShortcut(QKeySequence::HelpContents);
    sampleScreenItem = addItem(helpMenu, "mnuSampleScreen", "&Sample Screen ...");

    aboutMenu = addMenu(bar, "mnuAuthor", "&About");
    aboutGameItem = addItem(aboutMenu, "mnuAboutGame", "The &Game");
    webSiteItem = addItem(aboutMenu, "mnuAboutWebSite", "Go To My &Website");
}

void MainMenus::onClick(QAction* item, QObject* receiver, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, receiver, [item, handler = std::move(handler)] {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        handler();
    });
}

} // namespace avix
