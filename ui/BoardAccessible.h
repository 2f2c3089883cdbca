// What screen readers see of the board: a table of rows x cols cells, each named by its row,
// column and letter, with the focus frame's cell as the focused one.
#pragma once

#include <QString>

#include "rules/GameTypes.h"

namespace avix {

class BoardWidget;

// "Row 3, column 5, S": row and column counted from 1, "empty" for a square without a letter.
QString boardCellName(int row, int column, Letter letter);

// Makes Qt's accessibility layer describe every board as a table (once per program).
void installBoardAccessibility();
// The board was laid out afresh: the cells screen readers hold are dropped and the table is
// announced as new.
void boardAccessibilityReset(BoardWidget* board);

} // namespace avix
