// Where the board's focus frame goes for each navigation key: plain arithmetic on rows and columns.
#pragma once

namespace avix {

enum class BoardStep { Left, Right, Up, Down, RowStart, RowEnd, ColumnTop, ColumnBottom };

// The cell reached from `cell` by one step on a board of rows x cols; arrows stop at the edges,
// Home/End go to the ends of the row, Page Up/Page Down to the ends of the column. A cell off the
// board starts again at the first one.
int stepCell(int cell, BoardStep step, int rows, int cols);

} // namespace avix
