// Tells when the window manager changes a window's frame. It does so without a word to the
// program: a title bar arrives just after the first show, and a window of fixed size may lose
// its resize handle. So after every show, move, resize and change of state the frame is looked
// at again a few times over the next second and a half.
#pragma once

#include <functional>

#include <QMargins>
#include <QObject>
#include <QTimer>

class QWidget;

namespace avix {

class FrameWatch : public QObject {
public:
    // Watches the frame round `window` for as long as the window lives, or until `stop`.
    explicit FrameWatch(QWidget& window);

    // What to do whenever the frame is seen to differ from the time before.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // The frame as last seen: what the window system adds on each side of the window.
    QMargins frame() const { return seen_; }
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookSoon();
    void look();

    QWidget& window_;
    std::function<void()> changed_;
    QMargins seen_;
    QTimer timer_;
    int looksLeft_ = 0;
};

} // namespace avix
