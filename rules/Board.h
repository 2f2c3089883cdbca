// The board array: rows x columns of letters, squares numbered row by row from 0.
#pragma once

#include <vector>

#include "rules/CandidateSet.h"
#include "rules/GameTypes.h"

namespace avix {

// One change to the list of scoring squares, enough to take it back exactly: `square` was added at
// the end (place -1) or removed from `place`, the last one moving into the gap.
struct ScoringChange {
    int square = 0;
    int place = -1;
};

class Board {
public:
    Board() = default;
    // A board with rows or cols below 1 is the empty 0 x 0 board, which no game is played on.
    Board(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int squares() const { return rows_ * cols_; }
    int emptySquares() const { return empty_.size(); }
    bool full() const { return empty_.size() == 0; }

    bool onBoard(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    bool validIndex(int index) const { return index >= 0 && index < squares(); }
    int index(int row, int col) const { return row * cols_ + col; }
    int rowOf(int index) const { return index / cols_; }
    int colOf(int index) const { return index % cols_; }

    Letter at(int row, int col) const { return cells_[index(row, col)]; }
    Letter at(int index) const { return cells_[index]; }
    // The letter on (row, col), or None for a square off the board.
    Letter letterOrNone(int row, int col) const { return onBoard(row, col) ? at(row, col) : Letter::None; }
    // Keeps the empty squares and the scoring squares in step; an index off the board is ignored.
    void set(int index, Letter letter);
    // The same for a letter on an empty square, noting each change to the scoring squares in
    // `changes`, so that takeBack can restore the lists exactly, order included.
    void place(int index, Letter letter, std::vector<ScoringChange>& changes);
    // Empties a square that place() filled last, undoing `changes` (what that place() noted) in
    // reverse, so that the board is as it was before, down to the order of its lists.
    void takeBack(int index, const ScoringChange* changes, const ScoringChange* changesEnd);

    // The empty squares in reading order. The computer starts every search from a copy of it,
    // so no search has to walk the board.
    const CandidateSet& emptySquareSet() const { return empty_; }
    // The empty squares where an S or an O would complete a line, in no particular order. Few of
    // them means the computer's search at level 1 can follow just these squares.
    const std::vector<int>& scoringSquares() const { return scoring_; }
    bool scores(int index) const { return placeInScoring_[static_cast<std::size_t>(index)] >= 0; }

private:
    void refreshAround(int index, std::vector<ScoringChange>* changes);
    void refreshScoring(int row, int col, std::vector<ScoringChange>* changes);

    int rows_ = 0, cols_ = 0;
    std::vector<Letter> cells_;
    CandidateSet empty_;
    std::vector<int> scoring_;
    std::vector<int> placeInScoring_; // per square: its place in scoring_, or -1
};

} // namespace avix
