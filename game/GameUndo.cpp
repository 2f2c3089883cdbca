// The game's undo, redo and hint: the record's place moved by whole steps, the view repainted
// from the position it reaches, and the Expert's choice, searched off the window's thread, shown
// without being played.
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

namespace {

// The hint's own numbers, started afresh from the position each time: asking never changes what
// the computer draws, and the same position gives the same hint.
class HintRandom final : public Random {
public:
    explicit HintRandom(std::uint32_t seed) : state_(seed * 2654435761u | 1u) {}
    float next() override
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    std::unique_ptr<Random> clone() const override { return std::make_unique<HintRandom>(*this); }

private:
    std::uint32_t state_;
};

} // namespace

// The side at the window against the computer (the computer is always Player 2); none between
// two people.
std::optional<Player> Game::personSide() const
{
    if (state_.twoPlayers)
        return std::nullopt;
    return Player::One;
}

bool Game::canUndo() const { return inProgress() && !finished() && state_.record.canUndo(); }

bool Game::canRedo() const
{
    return inProgress() && !finished() && !computerMoving() && state_.record.canRedo();
}

bool Game::canHint() const
{
    if (!inProgress() || finished() || computerMoving() || state_.position.full())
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
    const HintRandom random(static_cast<std::uint32_t>(state_.position.emptyCount()));
    // The hint is the Expert's choice, asked of the game's own computer side.
    hintSearch_.start(std::make_shared<ComputerSearch>(state_.position, Level::Expert, random, computer_, computerInUse_),
                      [this](const std::shared_ptr<ComputerSearch>& search) { hintDone(search); });
}

void Game::hintDone(const std::shared_ptr<ComputerSearch>& search)
{
    if (!hintSearch_.is(search))
        return;
    if (held()) { // shown when the last modal window closes, for its whole time
        pendingStep_ = [this, search] { hintDone(search); };
        pendingWait_ = 0;
        return;
    }
    hintSearch_.take();
    if (search->failure) {
        view_.messageBox(unexpectedErrorText(kClickCycleError, *search->failure), "", MessageStyle::Plain);
        return;
    }
    const Move move = search->choice.move;
    const Position& p = state_.position;
    if (move.square < 0 || !canHint() || !p.legal(move))
        return;
    state_.practice = true;
    view_.showHint(move.square, move.letter, p.toMove());
    view_.tell(texts::hintText(p.rowOf(move.square), p.colOf(move.square), move.letter));
}

// The hint asked for is no longer wanted: its search stops at its next check, its result is
// dropped. Whatever drops it (a press, an undo or a redo, a hint, a new game, the end)
// also stops the computer's thinking on the person's time.
void Game::dropHint()
{
    hintSearch_.drop();
    if (computer_)
        computer_->stopPondering();
}

} // namespace avix
