// The board array and its count of empty squares.
#include "game/Board.h"

namespace avix {

Board::Board(int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return;
    rows_ = rows;
    cols_ = cols;
    empty_ = rows * cols;
    cells_.assign(static_cast<std::size_t>(empty_), Letter::None);
}

void Board::set(int index, Letter letter)
{
    if (!validIndex(index))
        return;
    Letter& cell = cells_[static_cast<std::size_t>(index)];
    empty_ += (letter == Letter::None) - (cell == Letter::None);
    cell = letter;
}

} // namespace avix
