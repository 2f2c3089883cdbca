// Board sizing and square placement, in twips: pure arithmetic that the main window carries out.
#pragma once

#include <optional>
#include <string>

namespace avix::geometry {

inline constexpr int kCellSize = 400; // pitch of the grid
inline constexpr int kIconSize = 300; // a square inside its cell
inline constexpr int kBoardTop = 520; // just below the toolbar strip
inline constexpr int kMinWindowWidth = 4500;
inline constexpr int kMinWindowHeight = 4000;

// The toolbar strip above the board and the controls on it.
inline constexpr int kToolbarHeight = 525;
inline constexpr int kScoreLabelWidth = 1005, kScoreLabelHeight = 465;
inline constexpr int kLetterButtonTop = 30, kLetterButtonWidth = 375, kLetterButtonHeight = 345;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct BoardSize {
    int rows = 0, cols = 0;
    int width = 0, height = 0; // of the board picture, twips
    bool operator==(const BoardSize&) const = default;
};

// The toolbar's layout for a window width, in single-precision twips (half twips stay unrounded).
struct ToolbarLayout {
    float toolbarWidth = 0, messageWidth = 0, advertisingWidth = 0;
    float player1Left = 0, player2Left = 0, letterSLeft = 0, letterOLeft = 0;
};

// The toolbar stretched to a window of this outer width: the score labels at its ends, the
// letter buttons about its middle, the notice and the hint as wide as it less a margin.
ToolbarLayout toolbarLayout(float outerWidth);

// The board that a window of this outer size gives when a game is set up. A window too small
// for one row or column gives rows = cols = 0, a board the caller refuses.
BoardSize boardForWindow(int outerWidth, int outerHeight);

// The outer size the window is locked to while a game runs.
// The board of rows x cols, as a window of the right size would give it.
BoardSize boardOf(int rows, int cols);
int lockedWindowWidth(const BoardSize& board);
int lockedWindowHeight(const BoardSize& board);

// The board with as many columns and rows fewer as it takes for the locked window to fit an area
// of this size (a screen without its panels); a board that fits comes back as it is. It keeps
// at least one row and one column.
BoardSize fitBoardToArea(BoardSize board, int areaWidth, int areaHeight);

// Where square `index` sits on the board (0 at (35, 35), then 40 or 55 in from its cell's corner).
Rect squareRect(int index, int cols);

// The centre of square (row, column), as match lines use it.
float squareCentreX(int column);
float squareCentreY(int row);

// The progress text shown while square i of 0..last is created: " 0% of board created..." up to
// " 100% of board created...", set again for every square whose percentage has a multiple of ten
// as its whole part; nothing for square 0 and for the squares in between.
std::optional<std::string> progressText(int i, int last);

} // namespace avix::geometry
