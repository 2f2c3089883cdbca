// Paints the board (grid, pictures, match lines near the repainted area, markers), hit-tests
// presses on whole cells and moves the focus frame with the keys.
#include "ui/BoardWidget.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "rules/BoardGeometry.h"
#include "platform/WindowSystem.h"
#include "ui/BoardAccessible.h"

namespace avix {

namespace {
constexpr qreal kMatchPenWidth = 2.0; // pixels: reads well across a 20-pixel square
// How far a stroke reaches beyond the line it follows: half the pen, its round cap and smoothing.
constexpr int kStrokeReach = 4;

QPointF pixelPoint(float x, float y) { return QPointF(x, y) / kTwipsPerPixel; }

int cellOfTwips(float twips) { return static_cast<int>(std::floor(twips / float(geometry::kCellSize))); }
} // namespace

const QColor BoardWidget::kBackground(240, 240, 240);

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent)
{
    // Before anything makes Qt describe this widget, so that it is described as a table.
    installBoardAccessibility();
    setObjectName(QStringLiteral("Board"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    hintTimer_ = new QTimer(this);
    hintTimer_->setSingleShot(true);
    connect(hintTimer_, &QTimer::timeout, this, &BoardWidget::clearHint);
}

BoardWidget::~BoardWidget() = default;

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
    // A cell begins at its grid line, where the painting puts the line.
    colStarts_.resize(cols_);
    for (int c = 0; c < cols_; ++c)
        colStarts_[c] = pixelsFromTwips(c * geometry::kCellSize);
    rowStarts_.resize(rows_);
    for (int r = 0; r < rows_; ++r)
        rowStarts_[r] = pixelsFromTwips(r * geometry::kCellSize);
    squarePicture_.assign(count, 0);
    lines_.clear();
    lineStamp_.clear();
    cellLines_.assign(count, {});
    lastMove_ = -1;
    clearHint();
    current_ = 0;
    boardAccessibilityReset(this);
    update();
}

int BoardWidget::pictureId(const PiecePicture& picture)
{
    const qint64 key = picture.key();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i].key == key)
            return static_cast<int>(i) + 1;
    pictures_.push_back({key, picture, {}});
    scaledRatio_ = 0; // the new picture needs its scaled copy
    return static_cast<int>(pictures_.size());
}

void BoardWidget::setSquarePicture(int index, const PiecePicture& picture)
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
    const int id = static_cast<int>(lines_.size());
    lines_.push_back({line, colour});
    lineStamp_.push_back(0);
    // The three cells the line runs through: its two ends and the one between them.
    const float xs[3] = {line.x1, (line.x1 + line.x2) / 2, line.x2};
    const float ys[3] = {line.y1, (line.y1 + line.y2) / 2, line.y2};
    for (int k = 0; k < 3; ++k) {
        const int r = cellOfTwips(ys[k]), c = cellOfTwips(xs[k]);
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
            continue;
        std::vector<int>& bucket = cellLines_[r * cols_ + c];
        if (bucket.empty() || bucket.back() != id)
            bucket.push_back(id);
    }
    const QRectF span = QRectF(pixelPoint(line.x1, line.y1), pixelPoint(line.x2, line.y2))
                            .normalized()
                            .adjusted(-kStrokeReach, -kStrokeReach, kStrokeReach, kStrokeReach);
    update(span.toAlignedRect());
}

void BoardWidget::keepMatchLines(int count)
{
    count = std::max(count, 0);
    if (count >= matchLineCount())
        return;
    for (int id = count; id < matchLineCount(); ++id) {
        const MatchLine& line = lines_[static_cast<std::size_t>(id)].line;
        update(QRectF(pixelPoint(line.x1, line.y1), pixelPoint(line.x2, line.y2))
                   .normalized()
                   .adjusted(-kStrokeReach, -kStrokeReach, kStrokeReach, kStrokeReach)
                   .toAlignedRect());
        // A line is in the buckets of at most three cells, each the newest there.
        const float xs[3] = {line.x1, (line.x1 + line.x2) / 2, line.x2};
        const float ys[3] = {line.y1, (line.y1 + line.y2) / 2, line.y2};
        for (int k = 0; k < 3; ++k) {
            const int r = cellOfTwips(ys[k]), c = cellOfTwips(xs[k]);
            if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
                continue;
            std::vector<int>& bucket = cellLines_[r * cols_ + c];
            while (!bucket.empty() && bucket.back() >= count)
                bucket.pop_back();
        }
    }
    lines_.resize(static_cast<std::size_t>(count));
    lineStamp_.resize(static_cast<std::size_t>(count));
}

void BoardWidget::setLastMove(int index, const QColor& colour)
{
    if (lastMove_ >= 0)
        update(squareRect(lastMove_));
    lastMove_ = index >= 0 && index < static_cast<int>(squares_.size()) ? index : -1;
    lastMoveColour_ = colour;
    if (lastMove_ < 0)
        return;
    update(squareRect(lastMove_));
    // Read when the reader asks, by which time the game holds the letter.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    renamed.setChild(lastMove_);
    QAccessible::updateAccessibility(&renamed);
}

void BoardWidget::showHint(int index, Letter letter, const QColor& colour, int milliseconds)
{
    clearHint();
    if (index < 0 || index >= static_cast<int>(squares_.size()) || letter == Letter::None)
        return;
    hint_ = index;
    hintLetter_ = letter;
    hintColour_ = colour;
    update(cellRect(hint_));
    hintTimer_->start(milliseconds);
}

void BoardWidget::clearHint()
{
    hintTimer_->stop();
    if (hint_ >= 0)
        update(cellRect(hint_));
    hint_ = -1;
    hintLetter_ = Letter::None;
}

Letter BoardWidget::letterAt(int index) const
{
    if (!letterOf_ || index < 0 || index >= rows_ * cols_)
        return Letter::None;
    return letterOf_(index);
}

void BoardWidget::setCurrentCell(int index)
{
    if (index < 0 || index >= rows_ * cols_ || index == current_)
        return;
    update(cellRect(current_));
    current_ = index;
    update(cellRect(current_));
    emit currentCellChanged(current_);
    tellFocus();
}

// Screen readers follow the focus frame from cell to cell.
void BoardWidget::tellFocus()
{
    if (!hasFocus() || rows_ * cols_ == 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

// --- Geometry ------------------------------------------------------------------------------

QRect BoardWidget::squareRect(int index) const
{
    return index >= 0 && index < static_cast<int>(squares_.size()) ? squares_[index] : QRect();
}

QRect BoardWidget::cellRect(int index) const
{
    if (index < 0 || index >= rows_ * cols_)
        return {};
    const int r = index / cols_, c = index % cols_;
    const int right = c + 1 < cols_ ? colStarts_[c + 1] : std::max(width(), colStarts_[c] + 1);
    const int bottom = r + 1 < rows_ ? rowStarts_[r + 1] : std::max(height(), rowStarts_[r] + 1);
    return QRect(QPoint(colStarts_[c], rowStarts_[r]), QPoint(right - 1, bottom - 1));
}

// The last cell beginning at or before `pixel` (the first for a pixel before the board).
int BoardWidget::edgeIndex(const std::vector<int>& starts, int pixel) const
{
    const auto after = std::upper_bound(starts.begin(), starts.end(), pixel);
    return std::max(static_cast<int>(after - starts.begin()) - 1, 0);
}

int BoardWidget::squareAt(QPoint point) const
{
    if (cols_ == 0 || rows_ == 0 || !rect().contains(point))
        return -1;
    return edgeIndex(rowStarts_, point.y()) * cols_ + edgeIndex(colStarts_, point.x());
}

BoardWidget::CellSpan BoardWidget::cellsIn(const QRect& area) const
{
    const QRect clipped = area.intersected(rect());
    if (cols_ == 0 || rows_ == 0 || clipped.isEmpty())
        return {};
    return {edgeIndex(rowStarts_, clipped.top()), edgeIndex(rowStarts_, clipped.bottom()),
            edgeIndex(colStarts_, clipped.left()), edgeIndex(colStarts_, clipped.right())};
}

// --- Painting ------------------------------------------------------------------------------

void BoardWidget::rescalePictures()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == scaledRatio_)
        return;
    const QSize size = squares_.empty() ? QSize(20, 20) : squares_.front().size();
    for (Picture& picture : pictures_)
        picture.scaled = picture.original.pixmapFor(size, ratio);
    scaledRatio_ = ratio;
}

void BoardWidget::paintSquares(QPainter& painter, const CellSpan& cells)
{
    for (int r = cells.firstRow; r <= cells.lastRow; ++r)
        for (int c = cells.firstCol; c <= cells.lastCol; ++c) {
            const int index = r * cols_ + c;
            if (const int id = squarePicture_[index])
                painter.drawPixmap(squares_[index].topLeft(), pictures_[id - 1].scaled);
        }
}

// Only the lines that cross the cells near the repainted area: a square's repaint stays cheap
// however many lines the board holds.
void BoardWidget::paintLines(QPainter& painter, const QRect& area)
{
    const CellSpan cells = cellsIn(area.adjusted(-kStrokeReach, -kStrokeReach, kStrokeReach, kStrokeReach));
    if (++paintPass_ == 0) { // the stamps wrapped around: start them again
        std::fill(lineStamp_.begin(), lineStamp_.end(), 0u);
        paintPass_ = 1;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int r = cells.firstRow; r <= cells.lastRow; ++r)
        for (int c = cells.firstCol; c <= cells.lastCol; ++c)
            for (const int id : cellLines_[r * cols_ + c]) {
                if (lineStamp_[id] == paintPass_)
                    continue;
                lineStamp_[id] = paintPass_;
                const Line& line = lines_[id];
                painter.setPen(QPen(line.colour, kMatchPenWidth, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(pixelPoint(line.line.x1, line.line.y1), pixelPoint(line.line.x2, line.line.y2));
            }
    painter.setRenderHint(QPainter::Antialiasing, false);
}

namespace {

// Black or white, whichever stands out more against `colour`: black once the colour's relative
// luminance passes the point where both give the same contrast.
QColor edgeFor(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
                             + 0.0722 * linear(colour.blueF());
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

// The last move's thin frame inside its square, and the focus frame just inside its cell's grid
// lines: a dark ring round a light one, so one of them stands out on any colour the settings give.
void BoardWidget::paintMarkers(QPainter& painter)
{
    if (lastMove_ >= 0) {
        painter.setPen(QPen(lastMoveColour_, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(squares_[lastMove_]).adjusted(1, 1, -1, -1));
        // A piece may be drawn in the mover's own colour (red pieces, a red player): a hairline
        // of black or white just inside keeps the frame apart from it.
        painter.setPen(QPen(edgeFor(lastMoveColour_), 1));
        painter.drawRect(QRectF(squares_[lastMove_]).adjusted(2.5, 2.5, -3.5, -3.5));
    }
    if (hasFocus() && rows_ * cols_ > 0) {
        const QRect cell = cellRect(current_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
    }
}

// The hint's frame round the whole square and its letter drawn as an outline only, so it never
// reads as a placed piece.
void BoardWidget::paintHint(QPainter& painter)
{
    if (hint_ < 0)
        return;
    const QRectF square = QRectF(squares_[hint_]).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(hintColour_, 1.5, Qt::DashLine));
    painter.drawRect(square);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::max(6, qRound(square.height() * 0.8)));
    QPainterPath path;
    const QString text = hintLetter_ == Letter::S ? QStringLiteral("S") : QStringLiteral("O");
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(square.center() - bounds.center());
    painter.setPen(QPen(hintColour_, 1.2));
    painter.drawPath(path);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// Each rectangle of the region the window asks for is painted on its own, clipped to it: two
// squares far apart (a blinking letter and the last move's old marker) repaint as two small
// areas, never as the stretch of board between them.
void BoardWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        paintArea(painter, area);
    }
}

void BoardWidget::paintArea(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, kBackground);
    painter.setPen(QPen(gridColour_, 0));
    for (int i = 1; i < cols_; ++i) {
        const int x = colStarts_[i];
        if (x >= area.left() && x <= area.right())
            painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (int i = 1; i < rows_; ++i) {
        const int y = rowStarts_[i];
        if (y >= area.top() && y <= area.bottom())
            painter.drawLine(area.left(), y, area.right(), y);
    }
    if (rows_ * cols_ == 0)
        return;

    rescalePictures();
    // A square's picture reaches a little into its neighbours' cells, so one cell more each way.
    CellSpan cells = cellsIn(area);
    cells.firstRow = std::max(cells.firstRow - 1, 0);
    cells.firstCol = std::max(cells.firstCol - 1, 0);
    cells.lastRow = std::min(cells.lastRow + 1, rows_ - 1);
    cells.lastCol = std::min(cells.lastCol + 1, cols_ - 1);
    paintSquares(painter, cells);
    // Match lines lie over the letters, so each reads across its three squares as on paper.
    paintLines(painter, area);
    paintMarkers(painter);
    paintHint(painter);
}

// --- Input ---------------------------------------------------------------------------------

void BoardWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int index = squareAt(event->position().toPoint());
    if (index < 0)
        return;
    if (!(inputHeld_ && inputHeld_()))
        setCurrentCell(index);
    emit squarePressed(index, event->button());
}

void BoardWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            emit spacePressed();
        return;
    }
    if (rows_ * cols_ == 0 || (inputHeld_ && inputHeld_())) {
        event->ignore(); // while the computer moves the board takes no keys, as it takes no clicks
        return;
    }
    // With Ctrl or Alt a key is a shortcut, never a letter or a step.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    auto step = [this](BoardStep s) { setCurrentCell(stepCell(current_, s, rows_, cols_)); };
    switch (key) {
    case Qt::Key_Left: step(BoardStep::Left); break;
    case Qt::Key_Right: step(BoardStep::Right); break;
    case Qt::Key_Up: step(BoardStep::Up); break;
    case Qt::Key_Down: step(BoardStep::Down); break;
    case Qt::Key_Home: step(BoardStep::RowStart); break;
    case Qt::Key_End: step(BoardStep::RowEnd); break;
    case Qt::Key_PageUp: step(BoardStep::ColumnTop); break;
    case Qt::Key_PageDown: step(BoardStep::ColumnBottom); break;
    case Qt::Key_S: emit letterKeyPressed(current_, Letter::S); break;
    case Qt::Key_O: emit letterKeyPressed(current_, Letter::O); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit placeKeyPressed(current_); break;
    default: event->ignore(); return; // every other key is not the board's
    }
}

// QWidget's own focus handlers repaint the whole widget, a whole 4K board for a frame round one
// cell; only the cell with the focus frame is repainted here.
void BoardWidget::focusInEvent(QFocusEvent*)
{
    update(cellRect(current_));
    tellFocus();
}

void BoardWidget::focusOutEvent(QFocusEvent*) { update(cellRect(current_)); }

} // namespace avix
