// Keeps the main window's size and place before a game in a small ini file of the user's own.
#include "ui/WindowPlacement.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QStandardPaths>

#include "ui/MainWindow.h"

namespace avix {

namespace {

const QString kGroup = QStringLiteral("MainWindow");
const QString kPlace = QStringLiteral("place");
const QString kSize = QStringLiteral("size");

} // namespace

QString WindowPlacement::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/avix/window.ini");
}

WindowPlacement::WindowPlacement(const QString& iniPath) : file_(iniPath, QSettings::IniFormat) {}

WindowPlacement::~WindowPlacement() { file_.sync(); }

std::optional<QRect> WindowPlacement::load() const
{
    const QPoint place = file_.value(kGroup + '/' + kPlace).toPoint();
    const QSize size = file_.value(kGroup + '/' + kSize).toSize();
    if (!file_.contains(kGroup + '/' + kPlace) || !size.isValid() || size.isEmpty())
        return std::nullopt;
    return QRect(place, size);
}

void WindowPlacement::save(const QRect& placement)
{
    if (load() == placement)
        return;
    file_.setValue(kGroup + '/' + kPlace, placement.topLeft());
    file_.setValue(kGroup + '/' + kSize, placement.size()); // written out at the latest when the run ends
}

QRect WindowPlacement::fit(const QRect& kept, const QRect& available, const QSize& minimum, const QSize& frame)
{
    const QSize room = available.size() - frame;
    // A screen smaller than the minimum still gets the minimum: the game needs that much.
    const QSize size = kept.size().boundedTo(room).expandedTo(minimum);
    const int right = available.left() + available.width() - size.width() - frame.width();
    const int bottom = available.top() + available.height() - size.height() - frame.height();
    const int left = std::max(available.left(), std::min(kept.left(), right));
    const int top = std::max(available.top(), std::min(kept.top(), bottom));
    return QRect(QPoint(left, top), size);
}

void WindowPlacement::restoreAndFollow(MainWindow& window)
{
    if (const std::optional<QRect> kept = load()) {
        if (QScreen* screen = window.screen()) {
            const QSize frame = window.frameGeometry().size() - window.geometry().size();
            const QRect placement = fit(*kept, screen->availableGeometry(), window.minimumSize(), frame);
            window.resize(placement.size());
            window.move(placement.topLeft());
        }
    }
    window_ = &window;
    window.installEventFilter(this);
    // From "&Start" on, the game sizes and places the window itself; a run plays one game.
    connect(&window, &MainWindow::startChosen, this, [this] {
        if (window_) {
            remember(*window_);
            window_->removeEventFilter(this);
            window_ = nullptr;
        }
    });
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
    save(QRect(window.pos(), window.size()));
}

} // namespace avix
