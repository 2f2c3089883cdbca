// The engine's setting up of a board, the letter buttons, the click cycle and the turn.
#include "game/Game.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/Clock.h"
#include "game/ErrorCode.h"
#include "game/GameTexts.h"
#include "game/GameView.h"
#include "game/MatchFinder.h"
#include "game/Random.h"

namespace avix {

namespace {

// The message timer holds at most 65.535 seconds; a wait outside 0..65.535 must not hang the game.
constexpr float kLongestWait = 65.535f;

// One phase of the blink: the wait time x 200 ms, to the nearest whole number.
int blinkPhaseMs(float waitWindowTime)
{
    if (!(waitWindowTime > 0.0f))
        return 0;
    const float seconds = std::min(waitWindowTime, kLongestWait);
    return static_cast<int>(std::nearbyint(seconds * 200.0f));
}

Player otherPlayer(Player p) { return p == Player::One ? Player::Two : Player::One; }

// Clears the guard flags however the click cycle ends.
struct CycleGuard {
    bool& inCycle;
    bool& computerMoving;
    explicit CycleGuard(bool& c, bool& m) : inCycle(c), computerMoving(m) { inCycle = true; }
    ~CycleGuard() { inCycle = computerMoving = false; }
};

} // namespace

Game::Game(GameView& view, Random& random, Clock& clock, settings::SettingsStore& store)
    : view_(view), random_(random), clock_(clock), store_(store)
{
}

// --- Setting up and the menus ------------------------------------------------

bool Game::setUpBoard(int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return false;
    state_.board = Board(rows, cols);
    state_.currentLetter = Letter::None;
    state_.player1Name = texts::trimBlanks(state_.player1Name);
    state_.player2Name = texts::trimBlanks(state_.player2Name);
    view_.setScoreCaption(Player::One, texts::nameCaption(state_.player1Name));
    view_.setScoreCaption(Player::Two, texts::nameCaption(state_.player2Name));
    state_.toMove = Player::One;
    view_.showTurn(Player::One);
    state_.inProgress = true;
    return true;
}

void Game::chooseLetter(Letter letter)
{
    // A click that arrives through a yield of the computer's turn must not change its letter.
    if (computerMoving_)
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

void Game::switchPlayerMode() { state_.twoPlayers = !state_.twoPlayers; }

void Game::switchWatchComputer() { state_.watchComputer = !state_.watchComputer; }

int Game::chooseComputerSquare() { return computer_.choose(*this, view_, random_); }

GameResult Game::result() const
{
    GameResult r;
    r.player1 = texts::trimBlanks(state_.player1Name);
    r.player2 = texts::trimBlanks(state_.player2Name);
    r.score1 = state_.player1Score;
    r.score2 = state_.player2Score;
    r.rows = state_.board.rows();
    r.cols = state_.board.cols();
    r.againstComputer = !state_.twoPlayers;
    r.difficulty = state_.difficulty;
    return r;
}

// --- The click cycle ---------------------------------------------------------

void Game::pressSquare(int index, bool leftButton)
{
    // A press during a computer turn arrives through one of its yields: a nested cycle would
    // make extra computer placements, so it is ignored.
    if (inClickCycle_ || computerMoving_ || !state_.inProgress || state_.finished)
        return;
    if (!state_.board.validIndex(index))
        return;
    CycleGuard guard(inClickCycle_, computerMoving_);
    try {
        runClickCycle(index, leftButton);
    } catch (const std::exception& e) {
        view_.messageBox(unexpectedErrorText(kClickCycleError, e.what()), "", MessageStyle::Plain);
    }
}

void Game::runClickCycle(int index, bool leftButton)
{
    if (state_.mouseButtons) {
        state_.currentLetter = leftButton ? Letter::S : Letter::O;
    } else if (state_.currentLetter == Letter::None) {
        view_.messageBox(texts::kSelectLetterText, texts::kSelectLetterTitle, MessageStyle::Exclamation);
        return;
    }

    int computerMoveCount = 0;
    do {
        if (computersTurn()) {
            ++computerMoveCount;
            computerMoving_ = true;
            discardClockDraws();
            index = chooseComputerSquare();
            if (state_.finished || !state_.board.validIndex(index))
                return;
        } else {
            computerMoveCount = 0;
        }
        if (state_.board.at(index) != Letter::None)
            return; // an occupied square: nothing happens, the chosen letter stays chosen

        const Letter letter = state_.currentLetter == Letter::S ? Letter::S : Letter::O;
        state_.board.set(index, letter);
        view_.showSquare(index, letter);
        if (computerMoveCount > 0) {
            announceComputerMove(index, computerMoveCount);
            if (state_.finished)
                return;
            blink(index, letter);
            if (state_.finished)
                return;
        }
        whosTurn(index, letter);
        if (state_.finished)
            return;
    } while (computersTurn());
}

// Varies the computer's play with the moment of the move: r, then Int(r x seconds) + 1 more.
void Game::discardClockDraws()
{
    const float r = random_.next();
    const int n = static_cast<int>(r * static_cast<float>(clock_.seconds()));
    for (int i = 0; i <= n; ++i)
        random_.next();
}

void Game::announceComputerMove(int index, int computerMoveCount)
{
    const int row = state_.board.rowOf(index), col = state_.board.colOf(index);
    if (state_.watchComputer) {
        view_.messageBox(texts::watchAnnouncement(state_.currentLetter, index, row, col, computerMoveCount - 1),
                         "", MessageStyle::Plain);
        return;
    }
    view_.showMoveMessage(texts::timedAnnouncement(row, col), state_.waitWindowTime);
    if (state_.finished)
        return;
    view_.processEvents();
}

// Three times off and on, each phase a blocking wait and then one yield.
void Game::blink(int index, Letter letter)
{
    const int phaseMs = blinkPhaseMs(state_.waitWindowTime);
    for (int i = 0; i < 3; ++i) {
        for (Letter shown : {Letter::None, letter}) {
            view_.showSquare(index, shown);
            view_.sleepMs(phaseMs);
            if (state_.finished)
                return;
            view_.processEvents();
            if (state_.finished)
                return;
        }
    }
}

// --- The turn, matches and the full board ------------------------------------

void Game::whosTurn(int index, Letter placed)
{
    // Whatever happened during the yields since, the lines are looked for with the letter placed.
    state_.currentLetter = placed;
    const bool matched = matchMade(index, false);
    if (state_.finished)
        return; // the last placement ended the game: the turn is never passed
    if (!matched) {
        state_.toMove = otherPlayer(state_.toMove);
        view_.showTurn(state_.toMove);
    }
    // In letter-button mode every placement needs a fresh choice of letter.
    view_.setBoardPointer(Letter::None);
    state_.currentLetter = Letter::None;
}

bool Game::matchMade(int index, bool checkOnly)
{
    bool found = false;
    try {
        if (state_.board.validIndex(index)) {
            if (checkOnly)
                found = MatchFinder::any(state_.board, index, state_.currentLetter);
            else
                bookMatches(index, found);
            if (found)
                view_.requestSound(false);
        }
        checkGameOver();
    } catch (const std::exception& e) {
        view_.messageBox(unexpectedErrorText(kMatchDetectionError, e.what()), "", MessageStyle::Plain);
    }
    return found;
}

// Every line scores for the player on turn, in the order found, and is drawn end S to end S.
// `found` is set as soon as the first line is booked, so a failure while drawing keeps the answer.
void Game::bookMatches(int index, bool& found)
{
    const MatchSet matches = MatchFinder::find(state_.board, index, state_.currentLetter);
    const Player player = state_.toMove;
    for (const FoundMatch& m : matches) {
        int& score = player == Player::One ? state_.player1Score : state_.player2Score;
        ++score;
        const std::string& name = player == Player::One ? state_.player1Name : state_.player2Name;
        view_.setScoreCaption(player, texts::scoreCaption(name, score));
        found = true;
        view_.drawMatchLine(MatchFinder::lineOf(m), player);
    }
}

void Game::checkGameOver()
{
    if (state_.board.squares() > 0 && state_.board.full())
        endGame();
}

} // namespace avix
