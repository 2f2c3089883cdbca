// The main window's commands for the game on the board: Undo, Redo and Hint, when each is
// offered, and the option to play another game, with the window's return for it.
#include "ui/MainWindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "ui/BoardWidget.h"
#include "ui/LetterButton.h"
#include "ui/MainMenus.h"

namespace avix {

namespace {

const char* const kPracticeQuestion = "Take back a move or show a hint? This game will then be a practice game: "
                                      "its result will not go into the High Score List.";
const char* const kDoNotAskAgain = "Do not ask again";

} // namespace

void MainWindow::mnuUndoClick()
{
    if (game_->canUndo() && confirmPractice())
        game_->undo();
}

void MainWindow::mnuRedoClick() { game_->redo(); }

void MainWindow::mnuHintClick()
{
    if (game_->canHint() && !game_->hinting() && confirmPractice())
        game_->hint();
}

// A game that already is a practice game, or a player who asked not to be asked, goes on at once.
// "Do not ask again" is kept only with Yes: with No nothing changes.
bool MainWindow::confirmPractice()
{
    if (game_->state().practice || !askBeforePractice_)
        return true;
    const WindowSystem::CheckedAnswer answer =
        services_.windows.askYesNoWithCheck(this, kPracticeQuestion, "", kDoNotAskAgain);
    if (answer.yes && answer.checked) {
        askBeforePractice_ = false;
        emit practiceQuestionDropped();
    }
    return answer.yes;
}

void MainWindow::mnuPlayAgainClick()
{
    setPlayAgain(!game_->state().playAgain);
    emit playAgainChanged(game_->state().playAgain);
}

void MainWindow::setPlayAgain(bool on)
{
    game_->setPlayAgain(on);
    menus_->playAgainItem->setChecked(on);
    updateCommands();
}

void MainWindow::updateCommands()
{
    // While the end of a game runs, every menu and item is dead; afterwards all come back.
    const bool ending = endRunning();
    for (QAction* menu : menuBar()->actions()) {
        menu->setEnabled(!ending);
        if (QMenu* items = menu->menu())
            for (QAction* item : items->actions())
                item->setEnabled(!ending);
    }
    if (ending)
        return;
    const GameState& state = game_->state();
    const bool playing = gameInProgress() && !game_->finished();
    menus_->startItem->setEnabled(!gameInProgress() || (playing && state.playAgain));
    menus_->networkItem->setEnabled(menus_->startItem->isEnabled());
    menus_->undoItem->setEnabled(playing && game_->canUndo());
    menus_->redoItem->setEnabled(playing && game_->canRedo());
    menus_->hintItem->setEnabled(playing && game_->canHint());
}

void MainWindow::returnBeforeGame()
{
    showing_ = Showing::BeforeGame;
    board_->hide();
    board_->clearHint();
    board_->unsetCursor();
    for (QLabel* label : {player1Score_, player2Score_})
        label->hide();
    for (LetterButton* button : letterButtons_)
        button->hide();
    toolbar_->setPalette(toolbarPalette_);
    notice_->show();
    hint_->show();
    // Free to size again, from the smallest window a game needs.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    formResize();
    updateCommands();
    emit returnedBeforeGame();
}

} // namespace avix
