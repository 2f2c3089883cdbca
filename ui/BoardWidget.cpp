// Paints the board in one pass (grid, pictures, match lines) and hit-tests presses on its squares.
#include "ui/BoardWidget.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "game/BoardGeometry.h"
#include "platform/WindowSystem.h"

namespace avix {

namespace {
constexpr qreal kMatchPenWidth = 2.0; // pixels: reads well across a 20-pixel square
}

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Board"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

// --- Contents ------------------------------------------------------------------------------

void BoardWidget::setGrid(int rows, int cols, const QColor& gridColour)
{
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    gridColour_ = gridColour;
    const int count = rows_ * cols_;
    squares_.resize(count);
    for (int i = 0; i < count; ++i) {
        const geometry::Rect r = geometry::squareRect(i, cols_);
        // Round each edge, not the size, so neighbours never overlap and every square keeps
        // the same pixel size.
        const int left = pixelsFromTwips(r.left), top = pixelsFromTwips(r.top);
        squares_[i] = QRect(left, top, pixelsFromTwips(r.left + r.width) - left,
                            pixelsFromTwips(r.top + r.height) - top);
    }
    squarePicture_.assign(count, 0);
    lines_.clear();
    update();
}

int BoardWidget::pictureId(const QPixmap& picture)
{
    const qint64 key = picture.cacheKey();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i].key == key)
            return static_cast<int>(i) + 1;
    pictures_.push_back({key, picture, {}});
    scaledRatio_ = 0; // the new picture needs its scaled copy
    return static_cast<int>(pictures_.size());
}

void BoardWidget::setSquarePicture(int index, const QPixmap& picture)
{
    if (index < 0 || index >= static_cast<int>(squares_.size()))
        return;
    const int id = picture.isNull() ? 0 : pictureId(picture);
    if (squarePicture_[index] == id)
        return;
    squarePicture_[index] = static_cast<unsigned short>(id);
    update(squares_[index]);
}

bool BoardWidget::squareShowsPicture(int index) const
{
    return index >= 0 && index < static_cast<int>(squarePicture_.size()) && squarePicture_[index] != 0;
}

void BoardWidget::addMatchLine(const MatchLine& line, const QColor& colour)
{
    lines_.push_back({line, colour});
    const QRectF span = QRectF(QPointF(line.x1, line.y1) / kTwipsPerPixel, QPointF(line.x2, line.y2) / kTwipsPerPixel)
                            .normalized()
                            .adjusted(-3, -3, 3, 3);
    update(span.toAlignedRect());
}

// --- Geometry ------------------------------------------------------------------------------

QRect BoardWidget::squareRect(int index) const
{
    return index >= 0 && index < static_cast<int>(squares_.size()) ? squares_[index] : QRect();
}

int BoardWidget::squareAt(QPoint point) const
{
    if (cols_ == 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int col = twipsFromPixels(point.x()) / geometry::kCellSize;
    const int row = twipsFromPixels(point.y()) / geometry::kCellSize;
    // A point near a cell's edge may belong to the square of the neighbouring cell.
    for (int r = std::max(row - 1, 0); r <= std::min(row, rows_ - 1); ++r)
        for (int c = std::max(col - 1, 0); c <= std::min(col, cols_ - 1); ++c)
            if (squares_[r * cols_ + c].contains(point))
                return r * cols_ + c;
    return -1;
}

// --- Painting ------------------------------------------------------------------------------

void BoardWidget::rescalePictures()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == scaledRatio_)
        return;
    const QSize size = squares_.empty() ? QSize(20, 20) : squares_.front().size();
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    for (Picture& picture : pictures_) {
        picture.scaled = picture.original.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.scaled.setDevicePixelRatio(ratio);
    }
    scaledRatio_ = ratio;
}

void BoardWidget::paintSquares(QPainter& painter, const QRect& area)
{
    if (cols_ == 0)
        return;
    const int firstRow = std::max(twipsFromPixels(area.top()) / geometry::kCellSize - 1, 0);
    const int lastRow = std::min(twipsFromPixels(area.bottom()) / geometry::kCellSize + 1, rows_ - 1);
    const int firstCol = std::max(twipsFromPixels(area.left()) / geometry::kCellSize - 1, 0);
    const int lastCol = std::min(twipsFromPixels(area.right()) / geometry::kCellSize + 1, cols_ - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c) {
            const int index = r * cols_ + c;
            if (const int id = squarePicture_[index])
                painter.drawPixmap(squares_[index].topLeft(), pictures_[id - 1].scaled);
        }
}

void BoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Window));

    painter.setPen(QPen(gridColour_, 0));
    for (int i = 1; i < cols_; ++i) {
        const int x = pixelsFromTwips(i * geometry::kCellSize);
        if (x >= area.left() && x <= area.right())
            painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (int i = 1; i < rows_; ++i) {
        const int y = pixelsFromTwips(i * geometry::kCellSize);
        if (y >= area.top() && y <= area.bottom())
            painter.drawLine(area.left(), y, area.right(), y);
    }

    rescalePictures();
    paintSquares(painter, area);

    // Match lines lie over the letters, so each reads across its three squares as on paper.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Line& line : lines_) {
        painter.setPen(QPen(line.colour, kMatchPenWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(line.line.x1, line.line.y1) / kTwipsPerPixel,
                         QPointF(line.line.x2, line.line.y2) / kTwipsPerPixel);
    }
}

// --- Input ---------------------------------------------------------------------------------

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int index = squareAt(event->position().toPoint());
    if (index >= 0)
        emit squarePressed(index, event->button());
}

void BoardWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        emit spacePressed();
    // Every other key is ignored on the board.
}

} // namespace avix
