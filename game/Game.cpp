// The engine's setting up of a board, the letter buttons, the turn's steps and the turn itself.
#include "game/Game.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/Clock.h"
#include "core/Random.h"
#include "core/WaitLimit.h"
#include "game/ComputerSearch.h"
#include "game/ErrorCode.h"
#include "game/GameTexts.h"
#include "game/GameView.h"
#include "rules/MatchFinder.h"

namespace avix {

namespace {

// One phase of the blink: the wait time x 200 ms, to the nearest whole number. A wait outside
// what the message timer holds must not hang the game, so the blink keeps to that too.
int blinkPhaseMs(float waitWindowTime)
{
    return static_cast<int>(std::nearbyint(waitTimeForUse(waitWindowTime) * 200.0f));
}

// Three times off and on.
constexpr int kBlinkPhases = 6;

} // namespace

Game::Game(GameView& view, Random& random, Clock& clock, Scheduler& scheduler)
    : view_(view)
    , random_(random)
    , clock_(clock)
    , scheduler_(scheduler)
    , end_(view)
    , hint_(view, scheduler)
{
}

Game::~Game()
{
    computer_.reset(); // its thinking on the person's time ends with it (a lent side may be gone)
    dropPending(); // a search under way is told to stop; it holds what it uses, so nothing waits
}

// --- Setting up and the modes -----------------------------------------------

bool Game::setUpBoard(int rows, int cols) { return setUpGame(Position(rows, cols)); }

bool Game::setUpGame(Position start)
{
    if (start.squares() == 0)
        return false;
    dropPending();
    state_.position = std::move(start);
    state_.record = GameRecord(state_.position);
    state_.practice = false;
    state_.currentLetter = Letter::None;
    state_.player1Name = std::string(trimSpaces(state_.player1Name));
    state_.player2Name = std::string(trimSpaces(state_.player2Name));
    view_.setScoreCaption(Player::One, texts::nameCaption(state_.player1Name));
    view_.setScoreCaption(Player::Two, texts::nameCaption(state_.player2Name));
    view_.showTurn(state_.position.toMove());
    personOrRemoteOnTurn();
    view_.updateCommands();
    return true;
}

void Game::playAgainst(RemoteSide* remote)
{
    remote_ = remote;
    if (remote_)
        state_.twoPlayers = true;
}

void Game::setPlayerNames(const std::string& player1, const std::string& player2)
{
    state_.player1Name = player1;
    state_.player2Name = player2;
}

void Game::choosePlayers(const PlayersChoice& choice)
{
    state_.level = choice.level;
    state_.watchComputer = choice.watchComputer;
    if (!choice.confirmed)
        return;
    state_.waitWindowTime = choice.waitWindowTime;
    setPlayerNames(choice.player1Name, choice.player2Name);
    state_.twoPlayers = choice.twoPlayers;
}

void Game::chooseLetter(Letter letter)
{
    // The computer's letter is its own while it moves, and the end of a game takes no letter.
    if (computerMoving() || stage() == Stage::Ending)
        return;
    if (state_.mouseButtons) {
        view_.messageBox(texts::mouseButtonsText(), texts::kMouseButtonsTitle, MessageStyle::Information);
        return;
    }
    if (letter == Letter::None)
        return;
    state_.currentLetter = letter;
    view_.setBoardPointer(letter);
}

GameResult Game::result() const
{
    GameResult r;
    r.player1 = std::string(trimSpaces(state_.player1Name));
    r.player2 = std::string(trimSpaces(state_.player2Name));
    r.score1 = state_.position.score(Player::One);
    r.score2 = state_.position.score(Player::Two);
    r.rows = state_.position.rows();
    r.cols = state_.position.cols();
    r.againstComputer = !state_.twoPlayers;
    r.level = state_.level;
    r.practice = state_.practice;
    return r;
}

// --- Steps ---------------------------------------------------------------------

bool Game::computersTurn() const { return !state_.twoPlayers && state_.position.toMove() == Player::Two; }

bool Game::remotesTurn() const { return remote_ && state_.position.toMove() == remote_->player(); }

// Between turns: the person here moves next, or, over the network, perhaps the other player.
void Game::personOrRemoteOnTurn()
{
    if (remotesTurn()) {
        stage_ = RemotesTurn{};
        view_.showWaitingFor(nameOf(remote_->player()));
        return;
    }
    stage_ = PersonsTurn{};
    if (remote_)
        view_.showWaitingFor("");
}

// The next step of the turn, after its wait.
void Game::schedule(int milliseconds, Step step)
{
    step_.start(milliseconds, [this, step = std::move(step)] { runStep(step); });
}

// A step that fails tells the player and ends the turn where it stands; play goes on.
void Game::runStep(const Step& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        view_.messageBox(unexpectedErrorText(kClickCycleError, e.what()), "", MessageStyle::Plain);
        if (computerMoving()) {
            dropPending();
            turnEnded(leaveComputerTurn());
        }
    }
}

void Game::dropPending()
{
    step_.drop();
    turnSearch_.drop(); // it stops at its next check; nothing waits for it
    dropHint();
}

void Game::hurry()
{
    ComputersTurn* computer = turn();
    if (!computer)
        return;
    computer->hurrying = true;
    step_.bringForward(); // a wait under way (or held) ends now; the step after it sees the hurry
}

void Game::hold()
{
    if (holds_++ > 0)
        return;
    step_.hold();
    hint_.hold();
}

void Game::release()
{
    if (holds_ == 0 || --holds_ > 0)
        return;
    step_.letGo();
    hint_.letGo();
}

// --- The person's placement ------------------------------------------------------

void Game::pressSquare(int index, Letter letter)
{
    // A press during a computer turn, or before a game or after its end, does nothing.
    if (!idle() || !state_.position.validSquare(index))
        return;
    runStep([this, index, letter] {
        if (letter == Letter::None) {
            view_.messageBox(texts::kSelectLetterText, texts::kSelectLetterTitle, MessageStyle::Exclamation);
            return;
        }
        if (computersTurn()) { // the computer's turn was left off: it goes on instead
            beginComputerMove();
            return;
        }
        placePersonMove({index, letter});
    });
}

bool Game::remotePlacement(Move move)
{
    if (stage() != Stage::RemoteTurn || !state_.position.legal(move))
        return false;
    runStep([this, move] {
        showPlacement(move);
        playPlacement(move);
    });
    return true;
}

void Game::playComputerTurn()
{
    if (!idle() || !computersTurn())
        return;
    runStep([this] { beginComputerMove(); });
}

// The person's press is their answer when the game waits for their move.
void Game::placePersonMove(Move move)
{
    if (!state_.position.legal(move))
        return; // an occupied square: nothing happens, the chosen letter stays chosen
    dropHint(); // a hint on its way was for the position before this placement
    if (remote_)
        remote_->placedHere(move);
    showPlacement(move);
    playPlacement(move);
}

// A letter put down by the player on turn, shown before it is played.
void Game::showPlacement(Move move)
{
    const Position& p = state_.position;
    const Player mover = p.toMove();
    view_.showPlacement({move.square, p.rowOf(move.square), p.colOf(move.square), move.letter, mover, nameOf(mover)});
}

// Every placement, the person's or the computer's, is played here: scored, the turn passed or
// kept, then the computer goes on while it has the turn, else the person.
void Game::playPlacement(Move move)
{
    playAndScore(move);
    if (finished())
        return;
    if (computersTurn()) {
        beginComputerMove();
        return;
    }
    turnEnded(leaveComputerTurn());
}

// The person is on turn; what was pressed during the computer's turn is handed on.
Game::Pending Game::leaveComputerTurn()
{
    closeMoveWindow();
    const ComputersTurn* computer = turn();
    const Pending pending = computer ? computer->afterTurn : Pending::None;
    personOrRemoteOnTurn();
    return pending;
}

// A move window still up when the computer's turn ends (a hurried turn's) closes with it; at a
// wait time of 0 it never closes by itself and keeps showing the last move.
void Game::closeMoveWindow()
{
    if (computerMoving() && state_.waitWindowTime > 0 && !state_.watchComputer)
        view_.closeMoveMessage();
}

// The person is to move again: the commands follow, and an undo or redo pressed while the
// computer moved is done now.
void Game::turnEnded(Pending pending)
{
    view_.updateCommands();
    runPending(pending);
}

// --- The computer's placement: search, show, announce, blink, play ------------------

// Varies the computer's play with the moment of the move: r, then Int(r x seconds) + 1 more.
void Game::discardClockDraws()
{
    const float r = random_.next();
    const int n = static_cast<int>(r * static_cast<float>(clock_.seconds()));
    for (int i = 0; i <= n; ++i)
        random_.next();
}

// The search runs on a copy of the position and of the generator; when it comes back the game's
// own generator skips what the copy drew, so the numbers come in the same order as ever.
void Game::beginComputerMove()
{
    if (!computerMoving()) {
        stage_ = ComputersTurn{};
        view_.updateCommands(); // no hint while the computer moves
    }
    ++turn()->moveCount;
    discardClockDraws();
    turnSearch_.start(
        std::make_shared<ComputerSearch>(state_.position, state_.level, random_, computer_, computerInUse_),
        [this](const std::shared_ptr<ComputerSearch>& search) { searchDone(search); });
}

void Game::searchDone(const std::shared_ptr<ComputerSearch>& search)
{
    turnSearch_.take();
    if (held()) { // comes back when the last modal window closes
        step_.start(0, [this, search] { searchDone(search); });
        return;
    }
    runStep([this, search] {
        if (search->failure) // shown as the error it was, and the turn ends where it stands
            throw std::runtime_error(*search->failure);
        random_.skip(search->draws);
        if (search->choice.foundByTrial)
            requestTrialSound();
        const Move move = search->choice.move;
        if (move.square < 0 || !state_.position.legal(move)) {
            turnEnded(leaveComputerTurn()); // no move: the turn ends here
            return;
        }
        showComputerMove(move);
    });
}

void Game::requestTrialSound()
{
    try {
        view_.requestSound(false);
    } catch (const std::exception& e) {
        view_.messageBox(unexpectedErrorText(kMatchDetectionError, e.what()), "", MessageStyle::Plain);
    }
}

// The letter shows at once, with its announcement (a box that waits for OK in watch mode, else
// the timed move window), and stays for the blink's first phase; then it blinks.
void Game::showComputerMove(Move move)
{
    showPlacement(move);
    const ComputersTurn& computer = *turn();
    if (computer.hurrying) {
        playComputerMove(move);
        return;
    }
    const int row = state_.position.rowOf(move.square), col = state_.position.colOf(move.square);
    if (state_.watchComputer) {
        view_.messageBox(texts::watchAnnouncement(move.letter, move.square, row, col, computer.moveCount - 1), "",
                         MessageStyle::Plain);
    } else {
        view_.showMoveMessage(texts::timedAnnouncement(row, col), state_.waitWindowTime);
    }
    if (!computerMoving())
        return; // the window was closed while the box was up
    // With no wait there is nothing to see of a blink: one turn of the event loop paints the
    // announcement, and the letter is played.
    const int phaseMs = blinkPhaseMs(state_.waitWindowTime);
    schedule(phaseMs, [this, move, phaseMs] {
        if (phaseMs == 0)
            playComputerMove(move);
        else
            blinkPhase(move, 1);
    });
}

// The letter, then off, on, off, on, off, each shown for one phase; at the last phase the letter
// is on again and played. A hurry ends the blink with the letter on.
void Game::blinkPhase(Move move, int phase)
{
    if (hurrying() || phase == kBlinkPhases) {
        view_.showBlink(move.square, move.letter);
        playComputerMove(move);
        return;
    }
    view_.showBlink(move.square, phase % 2 == 1 ? Letter::None : move.letter);
    schedule(blinkPhaseMs(state_.waitWindowTime), [this, move, phase] { blinkPhase(move, phase + 1); });
}

// The letter is played here, after its announcement and blink, so a game closed meanwhile ends
// with the score as it stood.
void Game::playComputerMove(Move move)
{
    playPlacement(move);
    // While the person thinks, the computer thinks on the position they move from.
    if (idle() && !computersTurn() && !state_.twoPlayers)
        computer_->ponder(state_.position);
}

// --- The end, the turn's matches and the full board ----------------------------

void Game::endGame()
{
    // A close can arrive while one of the end's own boxes is up: never twice.
    if (finished())
        return;
    dropPending(); // a computer letter shown and not yet played does not count
    closeMoveWindow();
    if (remote_) {
        view_.showWaitingFor("");
        remote_->gameEnded();
    }
    stage_ = EndRunning{};
    view_.updateCommands(); // nothing is offered while the end runs: it answers no command
    end_.run({[this] { return result(); }, [this] { return state_.playAgain; }, [this] { stage_ = GameOver{}; }});
}

void Game::playAndScore(Move move)
{
    const MoveResult placed = state_.record.play(state_.position, move);
    try {
        showMatches(placed);
        if (boardFull())
            endGame();
    } catch (const std::exception& e) {
        view_.messageBox(unexpectedErrorText(kMatchDetectionError, e.what()), "", MessageStyle::Plain);
    }
    if (finished())
        return; // the last placement ended the game: the turn is never passed
    if (!placed.movesAgain)
        view_.showTurn(state_.position.toMove());
    // In letter-button mode every placement needs a fresh choice of letter.
    view_.setBoardPointer(Letter::None);
    state_.currentLetter = Letter::None;
}

// Every line scores for the player who placed the letter, in the order found, and is drawn end S
// to end S; the caption counts up line by line; one sound for the placement.
void Game::showMatches(const MoveResult& placed)
{
    if (placed.lines() == 0)
        return;
    drawLines(state_.position.toMove(), placed, true); // a placement that scores keeps the turn
    view_.requestSound(false);
}

// The lines a placement of `player` made, as the position now counts them, each drawn with the
// score it brought; with `captions` the player's caption counts up line by line.
void Game::drawLines(Player player, const MoveResult& placed, bool captions)
{
    const std::string& name = nameOf(player);
    int score = state_.position.score(player) - placed.lines();
    for (const FoundMatch& m : placed.matches) {
        ++score;
        if (captions)
            view_.setScoreCaption(player, texts::scoreCaption(name, score));
        view_.drawMatchLine(MatchFinder::lineOf(m), player, name, score);
    }
}

const std::string& Game::nameOf(Player player) const
{
    return player == Player::One ? state_.player1Name : state_.player2Name;
}

bool Game::boardFull() const { return state_.position.squares() > 0 && state_.position.full(); }

} // namespace avix
