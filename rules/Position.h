// A position of a game of S-O-S as a value: the board, both scores and whose turn it is, with moves applied and undone.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/Board.h"
#include "rules/GameTypes.h"
#include "rules/MatchFinder.h"

namespace avix {

// A placement: a letter (S or O) on a square, numbered row by row from 0.
struct Move {
    int square = -1;
    Letter letter = Letter::None;
    bool operator==(const Move&) const = default;
};

// What a placement did.
struct MoveResult {
    bool placed = false;     // false: the move was not legal and nothing changed
    MatchSet matches;        // the lines it completed, in the order they are booked
    bool movesAgain = false; // it completed a line, so the same player is on turn again
    bool boardFull = false;  // it filled the last empty square
    int lines() const { return matches.count; }
};

// Copying a position copies its moves so far too, so that undo works on the copy alike; a search
// that only needs to go back to where it started can forget them first (forgetMoves).
class Position {
public:
    Position() = default;
    // An empty board of rows x cols (the empty 0 x 0 board when either is below 1), no score,
    // Player 1 on turn.
    Position(int rows, int cols);
    // A position part-way through a game; no move of it can be undone.
    explicit Position(Board board, int score1 = 0, int score2 = 0, Player toMove = Player::One);

    // --- The board -----------------------------------------------------------------------------
    const Board& board() const { return board_; }
    int rows() const { return board_.rows(); }
    int cols() const { return board_.cols(); }
    int squares() const { return board_.squares(); }
    bool onBoard(int row, int col) const { return board_.onBoard(row, col); }
    bool validSquare(int square) const { return board_.validIndex(square); }
    int index(int row, int col) const { return board_.index(row, col); }
    int rowOf(int square) const { return board_.rowOf(square); }
    int colOf(int square) const { return board_.colOf(square); }
    Letter at(int square) const { return board_.at(square); }
    bool full() const { return board_.full(); }

    // --- Scores and the turn -------------------------------------------------------------------
    int score(Player player) const { return player == Player::One ? score1_ : score2_; }
    Player toMove() const { return toMove_; }

    // --- What a search asks --------------------------------------------------------------------
    // The empty squares in reading order.
    const CandidateSet& emptySquares() const { return board_.emptySquareSet(); }
    int emptyCount() const { return board_.emptySquares(); }
    // The empty squares where an S or an O would complete a line, in no particular order.
    const std::vector<int>& scoringSquares() const { return board_.scoringSquares(); }
    // Whether an S or an O on this empty square would complete a line.
    bool scores(int square) const { return board_.scores(square); }
    // Whether this move is legal and would complete at least one line.
    bool scores(Move move) const { return legal(move) && MatchFinder::any(board_, move.square, move.letter); }
    // How many lines this move would complete (0 for a move that is not legal).
    int linesMade(Move move) const { return matchesOf(move).count; }
    // The lines this move would complete, in booking order (none for a move that is not legal).
    MatchSet matchesOf(Move move) const;
    // An S or an O on an empty square of the board.
    bool legal(Move move) const
    {
        return validSquare(move.square) && (move.letter == Letter::S || move.letter == Letter::O)
               && at(move.square) == Letter::None;
    }

    // --- Moves ---------------------------------------------------------------------------------
    // Places the letter, scores its lines for the player on turn and passes the turn unless it
    // completed one. A move that is not legal changes nothing (placed is false).
    MoveResult apply(Move move);
    // Takes back the last move applied and not yet undone, exactly: board, lists, scores, turn.
    // Returns false (nothing changed) when there is none.
    bool undo();
    // The number of moves that undo can take back.
    int undoableMoves() const { return static_cast<int>(history_.size()); }
    // The last move that undo would take back; a move with square -1 when there is none.
    Move lastMove() const;
    // Forgets the moves so far: this position becomes the earliest that undo goes back to.
    void forgetMoves();

private:
    struct Undo {
        std::int32_t square;
        std::int32_t changesStart; // where its scoring-list changes begin in changes_
        std::uint8_t letter;
        std::uint8_t lines;
        std::uint8_t player; // who placed it
    };

    Board board_;
    int score1_ = 0, score2_ = 0;
    Player toMove_ = Player::One;
    std::vector<Undo> history_;
    std::vector<ScoringChange> changes_;
};

} // namespace avix
