// The board (Board): one widget that paints the grid, the square pictures and the match lines,
// and turns mouse presses into square numbers.
#pragma once

#include <vector>

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "game/GameTypes.h"

namespace avix {

class BoardWidget : public QWidget {
    Q_OBJECT
public:
    explicit BoardWidget(QWidget* parent = nullptr);

    // Lays out rows x cols empty squares at their places and the grid lines between the cells.
    void setGrid(int rows, int cols, const QColor& gridColour);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    QColor gridColour() const { return gridColour_; }

    // A square's picture; a null picture clears the square.
    void setSquarePicture(int index, const QPixmap& picture);
    bool squareShowsPicture(int index) const;
    // A match line in board twips, drawn over the letters.
    void addMatchLine(const MatchLine& line, const QColor& colour);
    int matchLineCount() const { return static_cast<int>(lines_.size()); }

    // Where square `index` lies, in the widget's pixels.
    QRect squareRect(int index) const;
    // The square under a point of the widget, or -1 (the gaps between squares hit nothing).
    int squareAt(QPoint point) const;

signals:
    void squarePressed(int index, Qt::MouseButton button);
    void spacePressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Picture {
        qint64 key = 0;
        QPixmap original;
        QPixmap scaled; // at the square's size in device pixels
    };
    struct Line {
        MatchLine line;
        QColor colour;
    };
    int pictureId(const QPixmap& picture);
    void rescalePictures();
    void paintSquares(QPainter& painter, const QRect& area);

    int rows_ = 0, cols_ = 0;
    QColor gridColour_;
    std::vector<QRect> squares_;
    std::vector<unsigned short> squarePicture_; // 0 empty, otherwise an index into pictures_ + 1
    std::vector<Picture> pictures_;
    qreal scaledRatio_ = 0;
    std::vector<Line> lines_;
};

} // namespace avix
