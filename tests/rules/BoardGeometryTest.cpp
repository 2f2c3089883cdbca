// The toolbar's layout, the board's size from the window's, the locked window, square positions and progress texts.
#include <gtest/gtest.h>

#include "rules/Board.h"
#include "rules/BoardGeometry.h"

using namespace avix;
using namespace avix::geometry;

TEST(BoardGeometry, LaysOutTheToolbarForTheWindowWidth)
{
    struct Case {
        float outerWidth, toolbarWidth, messageWidth, player2Left, letterSLeft, letterOLeft;
    };
    const Case cases[] = {
        {5445, 5325, 5275, 4290, 2090, 2860},
        // An odd width leaves half twips, passed on unrounded.
        {4500, 4380, 4330, 3345, 1617.5f, 2387.5f},
        {9000, 8880, 8830, 7845, 3867.5f, 4637.5f},
    };
    for (const Case& c : cases) {
        const ToolbarLayout layout = toolbarLayout(c.outerWidth);
        EXPECT_FLOAT_EQ(layout.toolbarWidth, c.toolbarWidth) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.messageWidth, c.messageWidth) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.advertisingWidth, c.messageWidth) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.player1Left, 30) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.player2Left, c.player2Left) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.letterSLeft, c.letterSLeft) << c.outerWidth;
        EXPECT_FLOAT_EQ(layout.letterOLeft, c.letterOLeft) << c.outerWidth;
    }
}

TEST(BoardGeometry, SizesTheBoardFromTheWindow)
{
    struct Case {
        int width, height, rows, cols;
    };
    const Case cases[] = {
        {4500, 4000, 7, 11}, {4900, 4400, 8, 12}, {4799, 4000, 7, 11}, {4800, 4399, 7, 12}, {21600, 32400, 78, 54},
    };
    for (const Case& c : cases) {
        const BoardSize size = boardForWindow(c.width, c.height);
        EXPECT_EQ(size.rows, c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(size.cols, c.cols) << c.width << "x" << c.height;
        EXPECT_EQ(size.height, c.rows * 400 + 50);
        EXPECT_EQ(size.width, c.cols * 400 + 30);
    }
    for (int width = 4500; width < 4800; ++width)
        ASSERT_EQ(boardForWindow(width, 4000).cols, 11) << width;
}

TEST(BoardGeometry, LocksTheWindowToTheBoard)
{
    // The outer size a game locks the window to, worked out by hand, in twips.
    struct Case {
        int windowWidth, windowHeight, lockedWidth, lockedHeight;
    };
    const Case cases[] = {
        {4500, 4000, 4550, 4170},                                 // the smallest window: a 7 x 11 board
        {4799, 4399, 4550, 4170},                                 // a twip short of a column and a row more
        {4800, 4400, 4950, 4570},                                 // 8 x 12
        {4900, 4400, 4950, 4570},     {10000, 9999, 10150, 9770}, // 21 x 25
        {57600, 32400, 57750, 32570},                             // a 4K screen's worth: 78 x 144
    };
    for (const Case& c : cases) {
        const BoardSize size = boardForWindow(c.windowWidth, c.windowHeight);
        EXPECT_EQ(lockedWindowWidth(size), c.lockedWidth) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(lockedWindowHeight(size), c.lockedHeight) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(BoardGeometry, ABoardWhoseLockedWindowWouldOverflowTheScreenLosesAColumnOrRow)
{
    struct Case {
        int windowWidth, windowHeight, areaWidth, areaHeight, rows, cols;
    };
    const Case cases[] = {
        // A 1366 x 768 screen with a 40-pixel panel, the window dragged to the whole screen.
        {20490, 11520, 20490, 10920, 23, 50},
        // A window that leaves room keeps the board the rule gives.
        {4500, 4000, 20490, 10920, 7, 11},
        // Exactly filling the area is inside it.
        {4500, 4000, 4550, 4170, 7, 11},
        {4500, 4000, 4549, 4169, 6, 10},
    };
    for (const Case& c : cases) {
        const BoardSize fitted = fitBoardToArea(boardForWindow(c.windowWidth, c.windowHeight), c.areaWidth,
                                                c.areaHeight);
        EXPECT_EQ(fitted.rows, c.rows) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(fitted.cols, c.cols) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(fitted.width, c.cols * 400 + 30);
        EXPECT_EQ(fitted.height, c.rows * 400 + 50);
        EXPECT_LE(lockedWindowWidth(fitted), c.areaWidth);
        EXPECT_LE(lockedWindowHeight(fitted), c.areaHeight);
    }
}

TEST(BoardGeometry, TinyWindowGivesTheEmptyBoard)
{
    for (const auto& [w, h] : {std::pair{300, 4000}, {4500, 1500}, {0, 0}, {-400, 100}}) {
        const BoardSize size = boardForWindow(w, h);
        EXPECT_EQ(size.rows, 0) << w << "x" << h;
        EXPECT_EQ(size.cols, 0) << w << "x" << h;
    }
    EXPECT_EQ(Board(0, 5).squares(), 0);
    EXPECT_EQ(Board(-1, -1).squares(), 0);
}

TEST(BoardGeometry, PlacesSquaresInTheirCells)
{
    struct Case {
        int index;
        Rect rect;
    };
    const Case cases[] = {
        {0, {35, 35, 300, 300}},   {1, {440, 40, 300, 300}},   {2, {855, 40, 300, 300}},    {10, {4055, 40, 300, 300}},
        {11, {40, 455, 300, 300}}, {12, {440, 455, 300, 300}}, {25, {1255, 855, 300, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(squareRect(c.index, 11), c.rect) << c.index;
}

TEST(BoardGeometry, NumbersSquaresRowByRow)
{
    const Board board(7, 11);
    struct Case {
        int index, row, col;
    };
    for (const Case& c : {Case{0, 0, 0}, {10, 0, 10}, {11, 1, 0}, {23, 2, 1}, {76, 6, 10}}) {
        EXPECT_EQ(board.rowOf(c.index), c.row) << c.index;
        EXPECT_EQ(board.colOf(c.index), c.col) << c.index;
        EXPECT_EQ(board.index(c.row, c.col), c.index);
    }
    EXPECT_FALSE(board.validIndex(-1));
    EXPECT_FALSE(board.validIndex(77));
}

TEST(BoardGeometry, CentresSquaresForMatchLines)
{
    EXPECT_FLOAT_EQ(squareCentreX(0), 200.0f);
    EXPECT_FLOAT_EQ(squareCentreX(143), 57400.0f);
    EXPECT_FLOAT_EQ(squareCentreY(2), 1000.0f);
}

TEST(BoardGeometry, WritesProgressAtEveryTenPercent)
{
    const int last = 12 * 20 - 1; // 239 squares after the first
    struct Case {
        int i;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {1, " 0% of board created..."},   // 0.4%
        {2, " 0% of board created..."},   // 0.8%
        {3, std::nullopt},                // 1.3%
        {23, std::nullopt},               // 9.6%
        {24, " 10% of board created..."}, // 10.04%
        {237, std::nullopt},              // 99.2%
        {last, " 100% of board created..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressText(c.i, last), c.text) << c.i;

    // Every text shown while the board is built, with repeats folded: 0, 10, ..., 100 in order.
    std::vector<std::string> shown;
    for (int i = 0; i <= last; ++i)
        if (auto text = progressText(i, last); text && (shown.empty() || shown.back() != *text))
            shown.push_back(*text);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[1], " 10% of board created...");
    EXPECT_EQ(shown.back(), " 100% of board created...");
    EXPECT_EQ(progressText(0, 0), std::nullopt); // a board of one square shows no progress
}
