// Board sizing and square placement, in twips.
#include "rules/BoardGeometry.h"

#include <cmath>

namespace avix::geometry {

namespace {

// Int() of a quotient: the greatest whole number not above it, for negative sizes too.
int floorDiv(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

ToolbarLayout toolbarLayout(float outerWidth)
{
    ToolbarLayout layout;
    layout.toolbarWidth = outerWidth - 120.0f;
    layout.messageWidth = layout.toolbarWidth - 50.0f;
    layout.player1Left = 30.0f;
    layout.player2Left = layout.toolbarWidth - float(kScoreLabelWidth) - 30.0f;
    layout.letterSLeft = layout.toolbarWidth / 2.0f - 1.5f * float(kLetterButtonWidth) - 10.0f;
    layout.letterOLeft = float(kLetterButtonWidth) / 2.0f + layout.toolbarWidth / 2.0f + 10.0f;
    layout.advertisingWidth = layout.messageWidth;
    return layout;
}

// A board picture is its squares with a margin of 30 twips across and 50 down.
BoardSize boardOf(int rows, int cols) { return {rows, cols, cols * kCellSize + 30, rows * kCellSize + 50}; }

BoardSize boardForWindow(int outerWidth, int outerHeight)
{
    BoardSize size = boardOf(floorDiv(outerHeight - 3 * kCellSize, kCellSize), floorDiv(outerWidth, kCellSize));
    // A window too small for one square gives the empty board, which the caller refuses.
    if (size.rows < 1 || size.cols < 1)
        size.rows = size.cols = 0;
    return size;
}

int lockedWindowWidth(const BoardSize& board) { return board.width + 120; }
int lockedWindowHeight(const BoardSize& board) { return 3 * kCellSize + board.height + 120; }

BoardSize fitBoardToArea(BoardSize board, int areaWidth, int areaHeight)
{
    while (board.cols > 1 && lockedWindowWidth(board) > areaWidth) {
        --board.cols;
        board.width -= kCellSize;
    }
    while (board.rows > 1 && lockedWindowHeight(board) > areaHeight) {
        --board.rows;
        board.height -= kCellSize;
    }
    return board;
}

Rect squareRect(int index, int cols)
{
    if (index == 0 || cols < 1)
        return {35, 35, kIconSize, kIconSize};
    const int c = index % cols, r = index / cols;
    const int left = c * kCellSize + (c <= 1 ? 40 : 55);
    const int top = r == 0 ? 40 : r * kCellSize + 55;
    return {left, top, kIconSize, kIconSize};
}

float squareCentreX(int column)
{
    return static_cast<float>(column * kCellSize) + static_cast<float>(kCellSize) / 2.0f;
}

float squareCentreY(int row) { return static_cast<float>(row * kCellSize) + static_cast<float>(kCellSize) / 2.0f; }

std::optional<std::string> progressText(int i, int last)
{
    if (i < 1 || last < 1)
        return std::nullopt;
    const double p = static_cast<double>(i) / static_cast<double>(last) * 100.0;
    const int whole = static_cast<int>(std::floor(p));
    if (whole % 10 != 0)
        return std::nullopt;
    // Appended, not " " + std::to_string(...): GCC 12 at -O3 wrongly warns of an overlapping copy there (-Wrestrict).
    std::string text = " ";
    text += std::to_string(whole);
    text += "% of board created...";
    return text;
}

} // namespace avix::geometry
