// The board array: rows x columns of letters, squares numbered row by row from 0.
#pragma once

#include <vector>

#include "game/GameTypes.h"

namespace avix {

class Board {
public:
    Board() = default;
    // A board with rows or cols below 1 is the empty 0 x 0 board, which no game is played on.
    Board(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    int squares() const { return rows_ * cols_; }
    int emptySquares() const { return empty_; }
    bool full() const { return empty_ == 0; }

    bool onBoard(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    bool validIndex(int index) const { return index >= 0 && index < squares(); }
    int index(int row, int col) const { return row * cols_ + col; }
    int rowOf(int index) const { return index / cols_; }
    int colOf(int index) const { return index % cols_; }

    Letter at(int row, int col) const { return cells_[index(row, col)]; }
    Letter at(int index) const { return cells_[index]; }
    // The letter on (row, col), or None for a square off the board.
    Letter letterOrNone(int row, int col) const { return onBoard(row, col) ? at(row, col) : Letter::None; }
    // Keeps the count of empty squares; an index off the board is ignored.
    void set(int index, Letter letter);

private:
    int rows_ = 0, cols_ = 0, empty_ = 0;
    std::vector<Letter> cells_;
};

} // namespace avix
