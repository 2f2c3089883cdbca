// Runs a hook whenever a widget is painted, to see what a window showed at each paint.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <utility>

namespace avix::test {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : painted_(std::move(painted))
    {
        widget.installEventFilter(this);
    }
    int paints = 0;
    QRegion region; // every area painted so far, together

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(event)->region();
            if (painted_)
                painted_();
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

} // namespace avix::test
