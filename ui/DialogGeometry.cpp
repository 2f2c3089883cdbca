// Where the dialogs put their controls (designed in twips), the font they speak in, and centring.
#include "ui/DialogGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/Centring.h"
#include "ui/FrameWatch.h"

namespace avix {

QRect rectFromTwips(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

void placeInTwips(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(rectFromTwips(left, top, width, height));
}

QFont dialogFont()
{
    // The controls were laid out for a small, narrow face; a condensed face, set a little
    // tighter, keeps the longest captions on the lines they were designed for without going
    // below 8 points.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    font.setLetterSpacing(QFont::PercentageSpacing, 96);
    return font;
}

namespace {

void centreNow(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the first show the window system has added no frame yet; the client size is then
    // the best measure of the window there is.
    const QSize outer = window.isVisible() ? window.frameGeometry().size() : window.size();
    const QRect area = screen->geometry();
    const Origin origin = centredOrigin(area.x(), area.y(), area.width(), area.height(), outer.width(), outer.height());
    window.move(origin.x, origin.y);
}

// The watch that centres a window once more when its frame arrives.
const QString kCentreOnceFramed = QStringLiteral("centre once framed");

void forget(FrameWatch& watch)
{
    watch.stop();
    watch.setObjectName(QString());
    watch.deleteLater();
}

} // namespace

void centreOnScreen(QWidget& window)
{
    centreNow(window);
    // A window not yet framed is centred once more when its frame arrives, or it would sit
    // half a title bar low; unless it is put somewhere meanwhile (keepWhereItIs).
    const bool framed = window.isVisible() && window.frameGeometry() != window.geometry();
    if (framed || window.findChild<FrameWatch*>(kCentreOnceFramed, Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new FrameWatch(window);
    watch->setObjectName(kCentreOnceFramed);
    watch->onChange([&window, watch] {
        forget(*watch);
        centreNow(window);
    });
}

// The window manager may still report the old place for a moment after a move, so the watch
// itself is stopped rather than judged by the place it finds when the frame comes.
void keepWhereItIs(QWidget& window)
{
    if (auto* watch = window.findChild<FrameWatch*>(kCentreOnceFramed, Qt::FindDirectChildrenOnly))
        forget(*watch);
}

} // namespace avix
