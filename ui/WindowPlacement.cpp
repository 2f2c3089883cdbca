// Keeps the main window's size and place before a game in a small ini file of the user's own.
#include "ui/WindowPlacement.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include "platform/DisplayPlatform.h"
#include "ui/DialogGeometry.h"
#include "ui/FrameWatch.h"
#include "ui/MainWindow.h"

namespace avix {

namespace {

const QString kGroup = QStringLiteral("MainWindow");
const QString kPlace = QStringLiteral("place");
const QString kSize = QStringLiteral("size");

// Farther than any screen reaches and far from int's limits: a place or size read from the file is
// brought within this before any sum is made of it.
constexpr int kFarthest = 1 << 20;

// The pause after a change of place before it is written: a drag moves the window many times.
constexpr int kSaveDelayMs = 500;

} // namespace

QString WindowPlacement::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/avix/window.ini");
}

WindowPlacement::WindowPlacement(const QString& iniPath) : file_(iniPath)
{
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(kSaveDelayMs);
    connect(&saveSoon_, &QTimer::timeout, this, [this] { file_.save(); });
}

WindowPlacement::~WindowPlacement() { file_.save(); }

std::optional<QRect> WindowPlacement::load() const
{
    const QPoint place = file_.value(kGroup + '/' + kPlace).toPoint();
    const QSize size = file_.value(kGroup + '/' + kSize).toSize();
    if (!file_.contains(kGroup + '/' + kPlace) || !size.isValid() || size.isEmpty())
        return std::nullopt;
    const QPoint near(std::clamp(place.x(), -kFarthest, kFarthest), std::clamp(place.y(), -kFarthest, kFarthest));
    return QRect(near, size.boundedTo(QSize(kFarthest, kFarthest)));
}

void WindowPlacement::save(const QRect& placement, bool withPlace)
{
    if (load() == placement)
        return;
    if (withPlace)
        file_.setValue(kGroup + '/' + kPlace, placement.topLeft());
    file_.setValue(kGroup + '/' + kSize, placement.size());
    saveSoon_.start();
}

QRect WindowPlacement::fit(const QRect& kept, const QRect& available, const QSize& minimum, const QMargins& frame)
{
    const QRect area = available.marginsRemoved(frame);
    // A screen smaller than the minimum still gets the minimum: the game needs that much.
    const QSize size = kept.size().boundedTo(area.size()).expandedTo(minimum);
    const int right = area.left() + area.width() - size.width();
    const int bottom = area.top() + area.height() - size.height();
    const int left = std::max(area.left(), std::min(kept.left(), right));
    const int top = std::max(area.top(), std::min(kept.top(), bottom));
    return QRect(QPoint(left, top), size);
}

namespace {

// Puts the window's inside at `kept`, fitted with the frame it has now: the frame is the window
// manager's, may differ from run to run and may not be known yet.
void fitOnScreen(MainWindow& window, const QRect& kept)
{
    QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    // Before the window manager has framed the window, a frame like the style's own is allowed for:
    // a window asked to fill the screen now may keep that size when the real frame comes.
    if (frame.isNull()) {
        const int side = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QMargins(side, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + side, side, side);
    }
    const QRect fitted = WindowPlacement::fit(kept, screen->availableGeometry(), window.minimumSize(), frame);
    if (fitted != inner)
        window.setGeometry(fitted);
}

} // namespace

void WindowPlacement::restoreAndFollow(MainWindow& window)
{
    if (const std::optional<QRect> kept = load()) {
        fitOnScreen(window, *kept);
        keepWhereItIs(window);
        // Fitted before the frame was known, a window kept as large as its screen would reach
        // past it by the frame: it is fitted again whenever the frame changes before a game (a
        // window manager may give the title bar first and the borders a moment later). A window
        // that fits is left where it is.
        if (window.frameGeometry() == window.geometry()) {
            auto* watch = new FrameWatch(window);
            watch->onChange([&window] {
                if (!window.gameInProgress())
                    fitOnScreen(window, window.geometry());
            });
        }
    }
    follow(window);
    // From "&Start" on, the game sizes and places the window itself, until the window returns
    // for another game.
    connect(&window, &MainWindow::startChosen, this, [this] {
        if (window_) {
            remember(*window_);
            window_->removeEventFilter(this);
            window_ = nullptr;
        }
    });
    connect(&window, &MainWindow::returnedBeforeGame, this, [this, &window] { follow(window); });
}

void WindowPlacement::follow(MainWindow& window)
{
    if (window_)
        return;
    window_ = &window;
    window.installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (window_ && watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        remember(*window_);
    return QObject::eventFilter(watched, event);
}

// Only the window the player chose for the next board counts: a game locks it to its board.
void WindowPlacement::remember(MainWindow& window)
{
    if (window.gameInProgress() || window.windowState() != Qt::WindowNoState || !window.isVisible())
        return;
    // A Wayland window is told nothing of its place (it reads as the screen's corner).
    save(window.geometry(), platformPlacesWindows());
}

} // namespace avix
