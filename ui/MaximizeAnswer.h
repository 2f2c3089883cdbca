// Answers a maximize asked of a window locked to its size where the window system insists on it.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSize>

class QWidget;

namespace avix {

// A Wayland compositor that is asked to maximize a window (Qt draws the title bar there and
// offers maximize even on a fixed-size window) tells the window to take the maximized size, and
// ends the connection if the window keeps its own. So between the request and the compositor's
// reply the lock is lifted, the window takes the maximized size, is given back its normal state,
// and is locked again once the compositor has agreed to that. Meanwhile `answering()` is true and
// the window must leave its size alone.
class MaximizeAnswer : public QObject {
    Q_OBJECT
public:
    // Follows `window` from its first show, on platforms that need it (`needed` false: never).
    MaximizeAnswer(QWidget& window, bool needed);

    bool answering() const { return phase_ != Phase::Idle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, Growing, Returning };
    void stateAsked(Qt::WindowState state);
    void finish();

    QWidget& window_;
    Phase phase_ = Phase::Idle;
    QSize lockedMaximum_;
    QMetaObject::Connection asked_;
};

} // namespace avix
