// The board (Board): one widget that paints the grid, the square pictures, the match lines, the
// last move's marker and the focus frame, and turns presses and keys into square numbers.
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QTimer;

#include "rules/GameTypes.h"
#include "ui/BoardNavigation.h"
#include "ui/PiecePicture.h"

namespace avix {

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    // The board's own background: match lines and markers are chosen to read against it.
    static const QColor kBackground;

    explicit BoardWidget(QWidget* parent = nullptr);
    ~BoardWidget() override;

    // Lays out rows x cols empty squares at their places and the grid lines between the cells.
    void setGrid(int rows, int cols, const QColor& gridColour);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    QColor gridColour() const { return gridColour_; }

    // A square's picture, drawn at the square's size in device pixels from the file's image of
    // that size; a null picture clears the square.
    void setSquarePicture(int index, const PiecePicture& picture);
    bool squareShowsPicture(int index) const;
    // A match line in board twips, drawn over the letters.
    void addMatchLine(const MatchLine& line, const QColor& colour);
    int matchLineCount() const { return static_cast<int>(lines_.size()); }
    // The lines drawn so far cut back to the first `count`; the places of the rest are repainted.
    void keepMatchLines(int count);

    // The quiet frame inside the square of the most recent placement, in the mover's colour.
    // Screen readers are told that the square's name changes with it.
    void setLastMove(int index, const QColor& colour);
    int lastMove() const { return lastMove_; }

    // The hint: a frame round square `index` and `letter` in outline on it, in `colour`, for
    // `milliseconds`; nothing is placed. A new hint, a new grid or clearHint take it away.
    void showHint(int index, Letter letter, const QColor& colour, int milliseconds);
    void clearHint();
    int hintSquare() const { return hint_; }

    // What lies on a square, for the names screen readers are given; the window answers it from
    // the game, so the board never keeps a second copy of the letters.
    void setLetterSource(std::function<Letter(int)> source) { letterOf_ = std::move(source); }
    Letter letterAt(int index) const;
    // While this answers true (the computer is moving) the board ignores its navigation keys.
    void setInputHeld(std::function<bool()> held) { inputHeld_ = std::move(held); }

    // The cell with the focus frame; keys act on it.
    int currentCell() const { return current_; }
    void setCurrentCell(int index);

    // Where square `index` lies, in the widget's pixels.
    QRect squareRect(int index) const;
    // The whole cell of square `index`: from its grid line to the next, the last column and row
    // with the board's margin.
    QRect cellRect(int index) const;
    // The square whose cell holds a point of the widget, or -1 off the board.
    int squareAt(QPoint point) const;

signals:
    void squarePressed(int index, Qt::MouseButton button);
    void letterKeyPressed(int index, Letter letter); // S or O typed on a cell
    void placeKeyPressed(int index);                 // Return: the letter chosen with the buttons
    void spacePressed();
    void currentCellChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Picture {
        qint64 key = 0;
        PiecePicture original;
        QPixmap scaled; // at the square's size in device pixels
    };
    struct Line {
        MatchLine line;
        QColor colour;
    };
    // The cells whose pixels a rectangle touches, clipped to the board.
    struct CellSpan {
        int firstRow = 0, lastRow = -1, firstCol = 0, lastCol = -1;
    };
    int pictureId(const PiecePicture& picture);
    void rescalePictures();
    CellSpan cellsIn(const QRect& area) const;
    int edgeIndex(const std::vector<int>& starts, int pixel) const;
    void paintArea(QPainter& painter, const QRect& area);
    void paintSquares(QPainter& painter, const CellSpan& cells);
    void paintLines(QPainter& painter, const QRect& area);
    void paintMarkers(QPainter& painter);
    void paintHint(QPainter& painter);
    void tellFocus();

    int rows_ = 0, cols_ = 0;
    QColor gridColour_;
    std::vector<QRect> squares_;
    std::vector<int> colStarts_, rowStarts_;    // the pixel where each cell begins
    std::vector<unsigned short> squarePicture_; // 0 empty, otherwise an index into pictures_ + 1
    std::vector<Picture> pictures_;
    qreal scaledRatio_ = 0;
    std::vector<Line> lines_;
    // For each cell, the lines that cross it, so a repaint strokes only the lines near its area.
    std::vector<std::vector<int>> cellLines_;
    std::vector<unsigned> lineStamp_; // the paint pass that last drew each line
    unsigned paintPass_ = 0;
    int lastMove_ = -1;
    QColor lastMoveColour_;
    int hint_ = -1;
    Letter hintLetter_ = Letter::None;
    QColor hintColour_;
    QTimer* hintTimer_ = nullptr;
    int current_ = 0;
    std::function<Letter(int)> letterOf_;
    std::function<bool()> inputHeld_;
};

} // namespace avix
