// The engine: one game's position and modes, and the turn cycle that asks each side for its move.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/Scheduler.h"
#include "players/ComputerSide.h"
#include "players/Contestant.h"
#include "game/GameEnd.h"
#include "game/GameHint.h"
#include "game/GameState.h"
#include "game/PendingSearch.h"
#include "game/PendingStep.h"
#include "game/RemoteSide.h"
#include "game/HighScoreList.h"

namespace avix {

class GameView;
class Random;
class Clock;
struct ComputerSearch;

// A turn runs as a chain of steps, each scheduled after its wait and run to its end on the
// window's thread: the person's placement; then for each computer placement the search (on a
// worker thread), the letter shown, the announcement, six blink phases, the placement played
// and scored, the turn passed; at a full board (or a close) the end of the game, whose waited
// sounds are steps too. Nothing in it blocks or runs the event loop itself.
class Game {
public:
    // Where the game stands.
    enum class Stage {
        NoGame,       // no board set up yet
        PersonToMove, // waiting for a press on the board: nothing is pending
        ComputerTurn, // the computer's turn is in progress: a search or a wait is pending
        RemoteTurn,   // the other computer's player is to move: waiting for its placement
        Ending,       // the end of the game is running
        Over,         // the end of the game has run
    };

    Game(GameView& view, Random& random, Clock& clock, Scheduler& scheduler);
    // Drops everything pending; a search still running is told to stop at its next check and
    // is not waited for: it holds what it uses.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Everything about the game, to read: only the game's own functions change it.
    const GameState& state() const { return state_; }
    const Position& position() const { return state_.position; }
    Stage stage() const { return static_cast<Stage>(stage_.index()); }
    // A board has been set up (the game may since have ended).
    bool inProgress() const { return stage() != Stage::NoGame; }
    // The end of the game is running or has run.
    bool finished() const { return stage() == Stage::Ending || stage() == Stage::Over; }

    // The engine's share of setting up a game: an empty board of rows x cols, no letter chosen,
    // the names trimmed and shown in the score labels, Player 1 to move. Refuses (false, nothing
    // changed) a board with rows or cols below 1.
    bool setUpBoard(int rows, int cols);
    // The same, starting from a position part-way through a game (its player on turn marked).
    bool setUpGame(Position start);

    // --- Modes, as the dialogs and menus chose them --------------------------------------------
    void setPlayerNames(const std::string& player1, const std::string& player2);
    // Takes what the players dialog left chosen.
    void choosePlayers(const PlayersChoice& choice);
    void setTwoPlayers(bool twoPlayers) { state_.twoPlayers = twoPlayers; }
    void setLevel(Level level) { state_.level = level; }
    void setWatchComputer(bool watch) { state_.watchComputer = watch; }
    void setWaitWindowTime(float seconds) { state_.waitWindowTime = seconds; }
    void setMouseButtons(bool on) { state_.mouseButtons = on; }
    // The player-mode menu item: two players <-> Player 2 is the computer. The watch-mode item
    // is offered exactly while the computer plays (state().twoPlayers false).
    void switchPlayerMode() { state_.twoPlayers = !state_.twoPlayers; }
    // The watch-mode menu item: announce computer moves in a box that waits for OK, or not.
    void switchWatchComputer() { state_.watchComputer = !state_.watchComputer; }
    // Plays the computer's side with another player of the same kind (a stronger search, or a
    // yardstick to check the computer against). Its searches run on the scheduler's worker, one
    // at a time, and may outlast the game: it must outlive the scheduler's work.
    // A game over the network: `remote` plays its side (two players, no computer; no undo, redo
    // or hint); null for a game at this window alone. Set before the board is set up; it must
    // outlive the game or be set back to null first.
    void playAgainst(RemoteSide* remote);
    bool overNetwork() const { return remote_ != nullptr; }
    void setComputerPlayer(Contestant& computer) { computer_ = std::shared_ptr<Contestant>(std::shared_ptr<void>(), &computer); }

    // --- Play ------------------------------------------------------------------------------------
    // A letter button was clicked (the S button or the O button). Ignored while the computer moves.
    void chooseLetter(Letter letter);

    // A placement by the person at the window: `letter` on square `index`; Letter::None when no
    // letter is chosen. Starts the computer's turn when it is the computer's to play. Presses
    // while a computer turn is in progress, off the board, or outside a game are ignored.
    void pressSquare(int index, Letter letter);

    // The other computer's placement, when its player is on turn: played as a press here is.
    // False, and nothing changed, when it is not that player's turn or the square is taken.
    bool remotePlacement(Move move);

    // The computer's turn, when it is on turn with no press of the person's to wait for (a game
    // set up with the computer to move, or its opening taken back). Ignored otherwise.
    void playComputerTurn();

    // The end of the game: sounds, the result handed to the view for the high score list, the
    // result, the closing boxes, the end. Whatever is pending is dropped first (a computer
    // placement not yet played does not count). Runs at most once.
    void endGame();

    // --- The turn in progress ---------------------------------------------------------------------
    // The person is to move and nothing is pending.
    bool idle() const { return stage() == Stage::PersonToMove; }
    // The computer's turn is in progress: presses on the board and letter buttons are held.
    bool computerMoving() const { return stage() == Stage::ComputerTurn; }
    // The computer's search is running on the worker thread.
    bool thinking() const { return turnSearch_.running(); }
    // Escape or a press on the board while the computer moves: the rest of its turn is played at
    // once, without announcement windows, boxes or blinks; the same placements, lines and scores.
    void hurry();
    bool hurrying() const
    {
        const ComputersTurn* turn = std::get_if<ComputersTurn>(&stage_);
        return turn && turn->hurrying;
    }
    // A modal window (the pause box, a dialog, a message box) has opened over the game: the
    // pending step is held (a search goes on, its result waits) until every window that held it
    // has closed, and then runs after its own whole wait, counted from that moment.
    void hold();
    void release();
    bool held() const { return holds_ > 0; }

    // What the high score list and the result box are made from.
    GameResult result() const;

    // --- Undo, redo, the hint and another game -------------------------------------------------
    // Whether each has something to do now. Undo and Redo stay available while the computer
    // moves (a press hurries its turn to the end first); the hint is for the person on turn only.
    bool canUndo() const;
    bool canRedo() const;
    bool canHint() const;
    // Against the computer, back to just before the person's last placement, the computer's
    // answer with it (or a computer opening, which the computer then plays again); between two
    // people one placement. Told to screen readers; the game becomes a practice game.
    void undo();
    // The placements undone, played again as they were, without announcements or blinks.
    void redo();
    // The Expert's choice for the person on turn, searched on the worker thread and, when it comes
    // back as a step, shown on the board and told; nothing is played. A placement, an undo or a
    // redo, a new game or the end meanwhile drops it; a pause holds it until the pause box closes.
    // A second press while the search runs adds nothing.
    void hint();
    // A hint is on its way: its search runs on the worker thread, or its result waits for the
    // pause box to close.
    bool hinting() const { return hint_.active(); }
    // After the end the window returns for another game instead of the program ending.
    void setPlayAgain(bool on) { state_.playAgain = on; }

private:
    using Step = std::function<void()>;
    // Undo or Redo pressed while the computer moved: done when its turn has ended.
    enum class Pending { None, Undo, Redo };
    // The stages, each holding what it needs (in the order of Stage).
    struct BeforeGame {};
    struct PersonsTurn {};
    struct ComputersTurn {
        int moveCount = 0;                 // computer placements so far in this turn
        bool hurrying = false;             // the rest of the turn at once
        Pending afterTurn = Pending::None; // pressed meanwhile
    };
    struct RemotesTurn {};
    struct EndRunning {};
    struct GameOver {};
    using StageValue = std::variant<BeforeGame, PersonsTurn, ComputersTurn, RemotesTurn, EndRunning, GameOver>;
    // The computer's turn under way, or none.
    ComputersTurn* turn() { return std::get_if<ComputersTurn>(&stage_); }

    bool computersTurn() const;
    bool remotesTurn() const;
    void personOrRemoteOnTurn();
    void schedule(int milliseconds, Step step);
    void runStep(const Step& step);
    void placePersonMove(Move move);
    void showPlacement(Move move);
    void beginComputerMove();
    void searchDone(const std::shared_ptr<ComputerSearch>& search);
    void showComputerMove(Move move);
    void blinkPhase(Move move, int phase);
    Pending leaveComputerTurn();
    void closeMoveWindow();
    void playComputerMove(Move move);
    void playPlacement(Move move);
    void turnEnded(Pending pending = Pending::None);
    void discardClockDraws();
    void requestTrialSound();
    void playAndScore(Move move);
    void showMatches(const MoveResult& placed);
    void drawLines(Player player, const MoveResult& placed, bool captions);
    const std::string& nameOf(Player player) const;
    bool boardFull() const;
    void dropPending();
    // Undo and redo (GameUndo.cpp).
    std::optional<Player> personSide() const;
    void runPending(Pending pending);
    void undoNow();
    void redoNow();
    void showScores();
    void showRecordPlace();
    void dropHint();

    GameView& view_;
    Random& random_;
    Clock& clock_;
    Scheduler& scheduler_;
    GameState state_;
    StageValue stage_;
    std::shared_ptr<Contestant> computer_ = std::make_shared<ComputerSide>(); // shared with its searches
    RemoteSide* remote_ = nullptr;         // the other computer's side, in a game over the network
    int holds_ = 0;                        // modal windows open over the game
    PendingStep step_{scheduler_};         // the turn's next step, waiting for its time
    PendingSearch turnSearch_{scheduler_}; // the computer's search for its placement
    // One search at a time uses the computer's side; a search called off may still be finishing.
    std::shared_ptr<std::mutex> computerInUse_ = std::make_shared<std::mutex>();
    GameEnd end_;   // the end of the game, beside the turn
    GameHint hint_; // the hint, beside the turn
};

} // namespace avix
