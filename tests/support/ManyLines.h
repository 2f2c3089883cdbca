// A board crowded with match lines, as at the end of a long game on a big screen: lines across,
// down and on both diagonals, spread evenly over every row and column.
#pragma once

#include <QColor>

#include "rules/BoardGeometry.h"
#include "ui/BoardWidget.h"

namespace avix::test {

inline void fillWithMatchLines(BoardWidget& board, int count)
{
    const int rows = board.rows(), cols = board.cols();
    if (rows < 3 || cols < 3)
        return;
    const int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    const QColor colours[2] = {QColor(0, 0, 128), QColor(255, 0, 0)};
    for (int i = 0; i < count; ++i) {
        const int* d = directions[i % 4];
        const int square = (i / 4 * 7) % ((rows - 2) * (cols - 2));
        const int row = square / (cols - 2), col = square % (cols - 2) + (d[1] < 0 ? 2 : 0);
        board.addMatchLine({geometry::squareCentreX(col), geometry::squareCentreY(row),
                            geometry::squareCentreX(col + 2 * d[1]), geometry::squareCentreY(row + 2 * d[0])},
                           colours[i % 2]);
    }
}

} // namespace avix::test
