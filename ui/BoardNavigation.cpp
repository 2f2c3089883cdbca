// Where the board's focus frame goes for each navigation key.
#include "ui/BoardNavigation.h"

#include <algorithm>

namespace avix {

int stepCell(int cell, BoardStep step, int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return 0;
    if (cell < 0 || cell >= rows * cols)
        return 0;
    int row = cell / cols, col = cell % cols;
    switch (step) {
    case BoardStep::Left: col = std::max(col - 1, 0); break;
    case BoardStep::Right: col = std::min(col + 1, cols - 1); break;
    case BoardStep::Up: row = std::max(row - 1, 0); break;
    case BoardStep::Down: row = std::min(row + 1, rows - 1); break;
    case BoardStep::RowStart: col = 0; break;
    case BoardStep::RowEnd: col = cols - 1; break;
    case BoardStep::ColumnTop: row = 0; break;
    case BoardStep::ColumnBottom: row = rows - 1; break;
    }
    return row * cols + col;
}

} // namespace avix
