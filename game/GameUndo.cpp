// The game's undo, redo and hint: the record's place moved by whole steps, the view repainted
// from the position it reaches, and the hint asked for the person on turn.
#include "game/Game.h"

#include <cstdint>
#include <memory>

#include "core/Random.h"
#include "game/ComputerSearch.h"
#include "game/ErrorCode.h"
#include "game/GameTexts.h"
#include "game/GameView.h"
#include "rules/MatchFinder.h"

namespace avix {

// The side at the window against the computer (the computer is always Player 2); none between
// two people.
std::optional<Player> Game::personSide() const
{
    if (state_.twoPlayers)
        return std::nullopt;
    return Player::One;
}

bool Game::canUndo() const { return inProgress() && !finished() && !remote_ && state_.record.canUndo(); }

bool Game::canRedo() const
{
    return inProgress() && !finished() && !remote_ && !computerMoving() && state_.record.canRedo();
}

bool Game::canHint() const
{
    if (!inProgress() || finished() || remote_ || computerMoving() || state_.position.full())
        return false;
    return state_.twoPlayers || state_.position.toMove() == Player::One;
}

void Game::undo()
{
    if (!canUndo())
        return;
    if (computerMoving()) { // the turn runs to its end at once, then the undo is done
        turn()->afterTurn = Pending::Undo;
        hurry();
        return;
    }
    undoNow();
}

void Game::redo()
{
    if (!canRedo())
        return;
    redoNow();
}

// A press that came while the computer moved, now that its turn is over.
void Game::runPending(Pending pending)
{
    if (finished() || !inProgress())
        return;
    if (pending == Pending::Undo)
        undoNow();
    else if (pending == Pending::Redo)
        redoNow();
}

void Game::undoNow()
{
    dropHint();
    GameRecord& record = state_.record;
    const int to = record.undoPlace(personSide());
    const int taken = record.place() - to;
    std::optional<PlacedMove> first;
    while (record.place() > to) {
        first = record.undo(state_.position);
        view_.restoreSquare(first->move.square, Letter::None);
    }
    if (!first)
        return;
    state_.practice = true;
    view_.keepMatchLines(record.lineCount());
    showRecordPlace();
    const Position& p = state_.position;
    view_.tell(
        texts::takenBackText(p.rowOf(first->move.square), p.colOf(first->move.square), first->move.letter, taken - 1));
    view_.showTurn(p.toMove());
    view_.updateCommands();
    // A computer opening taken back: the computer is on turn again and plays as it always does.
    if (computersTurn())
        playComputerTurn();
}

void Game::redoNow()
{
    dropHint();
    GameRecord& record = state_.record;
    const int to = record.redoPlace(personSide());
    const PlacedMove first = record.placements()[static_cast<std::size_t>(record.place())];
    const int count = to - record.place();
    bool full = false;
    while (record.place() < to) {
        const PlacedMove next = record.placements()[static_cast<std::size_t>(record.place())];
        const std::optional<MoveResult> again = record.redo(state_.position);
        view_.restoreSquare(next.move.square, next.move.letter);
        drawLines(next.player, *again, false); // the captions are shown for the place below
        full = again->boardFull;
    }
    showRecordPlace();
    const Position& p = state_.position;
    view_.tell(
        texts::playedAgainText(p.rowOf(first.move.square), p.colOf(first.move.square), first.move.letter, count - 1));
    if (full) { // the board filled again: the game ends as it did
        endGame();
        return;
    }
    view_.showTurn(p.toMove());
    view_.updateCommands();
}

// Both score captions as a fresh game at this place shows them: the name alone before a
// player's first match.
void Game::showScores()
{
    for (const Player player : {Player::One, Player::Two}) {
        const std::string& name = nameOf(player);
        const int score = state_.position.score(player);
        view_.setScoreCaption(player, score > 0 ? texts::scoreCaption(name, score) : texts::nameCaption(name));
    }
}

// The scores, the last-move mark and a fresh choice of letter for the position at the place.
void Game::showRecordPlace()
{
    showScores();
    const std::optional<PlacedMove> last = state_.record.lastPlaced();
    view_.showLastMove(last ? last->move.square : -1, last ? last->player : Player::One);
    view_.setBoardPointer(Letter::None);
    state_.currentLetter = Letter::None;
}

// The search runs on a copy of the position with the hint's own numbers; whatever changes the
// position or the game meanwhile drops it, so a hint never shows for a position gone by.
void Game::hint()
{
    if (!canHint() || hinting())
        return;
    dropHint();
    hint_.ask(state_.position, computer_, computerInUse_, [this](Move move) {
        if (!canHint() || !state_.position.legal(move))
            return false;
        state_.practice = true;
        return true;
    });
}

// The hint asked for is no longer wanted: its search stops at its next check, its result is
// dropped. Whatever drops it (a press, an undo or a redo, a hint, a new game, the end)
// also stops the computer's thinking on the person's time.
void Game::dropHint()
{
    hint_.drop();
    if (computer_)
        computer_->stopPondering();
}

} // namespace avix
