// Lifts a window's size lock while the compositor maximizes it, then gives the window back its
// normal state and its lock.
#include "ui/MaximizeAnswer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace avix {

namespace {

// A compositor that never answers (or answers with the size the window has) must not leave the
// window unlocked for good.
constexpr int kLongestAnswerMs = 2000;

} // namespace

MaximizeAnswer::MaximizeAnswer(QWidget& window, bool needed) : QObject(&window), window_(window)
{
    if (needed)
        window.installEventFilter(this);
}

bool MaximizeAnswer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        // The request reaches the window's QWindow first, before the compositor is told; only
        // there is the lock lifted in time.
        if (!asked_ && window_.windowHandle())
            asked_ = connect(window_.windowHandle(), &QWindow::windowStateChanged, this, &MaximizeAnswer::stateAsked);
        break;
    case QEvent::Resize:
        if (phase_ == Phase::Growing && (window_.windowState() & Qt::WindowMaximized)) {
            // The compositor's maximized size has been taken: now the normal state is asked for.
            phase_ = Phase::Returning;
            QTimer::singleShot(0, &window_, [this] { window_.showNormal(); });
        } else if (phase_ == Phase::Returning && window_.windowState() == Qt::WindowNoState) {
            finish(); // the compositor has given the normal state back
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void MaximizeAnswer::stateAsked(Qt::WindowState state)
{
    const bool locked = window_.minimumSize() == window_.maximumSize();
    if (phase_ != Phase::Idle || !(state & (Qt::WindowMaximized | Qt::WindowFullScreen)) || !locked)
        return;
    phase_ = Phase::Growing;
    lockedMaximum_ = window_.maximumSize();
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTimer::singleShot(kLongestAnswerMs, this, [this] {
        if (answering()) {
            finish();
            window_.showNormal();
        }
    });
}

void MaximizeAnswer::finish()
{
    phase_ = Phase::Idle;
    // The lock comes back unless the window was unlocked meanwhile (a game that ended).
    if (window_.maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) && window_.minimumSize() == lockedMaximum_)
        window_.setMaximumSize(lockedMaximum_);
}

} // namespace avix
