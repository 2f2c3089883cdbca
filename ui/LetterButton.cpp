// Paints a letter button as the plain picture on its background, with its border and focus frame.
#include "ui/LetterButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace avix {

LetterButton::LetterButton(QWidget* parent) : QAbstractButton(parent)
{
    // Tab reaches it; a mouse click leaves the keyboard with the board.
    setFocusPolicy(Qt::TabFocus);
    // Filled with the window colour the toolbar gives it (the mover's), not a button's grey.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &LetterButton::nameForCheck);
}

void LetterButton::setLetterName(const QString& name)
{
    letterName_ = name;
    nameForCheck();
}

void LetterButton::nameForCheck()
{
    setAccessibleName(isChecked() ? letterName_ + QStringLiteral(", selected") : letterName_);
}

void LetterButton::setPixmap(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void LetterButton::setBorder(bool single)
{
    border_ = single;
    update();
}

QSize LetterButton::sizeHint() const
{
    return picture_.isNull() ? QSize(25, 23) : picture_.deviceIndependentSize().toSize() + QSize(2, 2);
}

namespace {

QColor mixed(const QColor& colour, const QColor& with, double share)
{
    return QColor::fromRgbF(static_cast<float>(colour.redF() * (1 - share) + with.redF() * share),
                            static_cast<float>(colour.greenF() * (1 - share) + with.greenF() * share),
                            static_cast<float>(colour.blueF() * (1 - share) + with.blueF() * share));
}

// A toggle button held down: the face a shade darker, and over the picture shadow along the top
// and left edges, light along the bottom and right, on whatever colour the mover's toolbar gives.
void paintSunkenFace(QPainter& painter, const QRect& area, const QColor& face)
{
    painter.fillRect(area, mixed(face, Qt::black, 0.25));
}

void paintSunkenEdge(QPainter& painter, const QRect& area, const QColor& face)
{
    const QColor shadow = mixed(face, Qt::black, 0.6), light = mixed(face, Qt::white, 0.6);
    for (int inset = 0; inset < LetterButton::kBevel; ++inset) {
        const QRect r = area.adjusted(inset, inset, -inset, -inset);
        painter.setPen(shadow);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(light);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

} // namespace

void LetterButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The chosen letter's button shows pressed until a placement clears the choice.
    const bool sunken = isChecked() || isDown();
    const QColor face = palette().color(QPalette::Window);
    if (sunken)
        paintSunkenFace(painter, rect(), face);
    if (!picture_.isNull()) {
        const QSize size = picture_.deviceIndependentSize().toSize();
        const int shift = sunken ? 1 : 0; // pressed in, as a button goes down
        painter.drawPixmap(QPoint((width() - size.width()) / 2 + shift, (height() - size.height()) / 2 + shift),
                           picture_);
    }
    if (sunken)
        paintSunkenEdge(painter, rect(), face);
    if (border_) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) { // a dark ring round a light one reads on every background colour
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(Qt::white);
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

// Space presses a button everywhere; Return does so here too, as it does on a dialog's buttons.
// The arrows are the board's: they go on to the window, which hands the keyboard to the board.
void LetterButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: event->ignore(); return;
    default: QAbstractButton::keyPressEvent(event);
    }
}

} // namespace avix
