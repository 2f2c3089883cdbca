// Runs a queueing scheduler's steps from Qt's event loop: a step asked for wakes the loop once,
// and every step then waiting runs at its next turn, after the call that asked has returned.
#pragma once

#include <utility>

#include <QObject>
#include <QTimer>

#include "core/InlineScheduler.h"

namespace avix {

class PostedSteps {
public:
    explicit PostedSteps(InlineScheduler& steps) : steps_(steps)
    {
        steps_.onQueued = [this] {
            if (std::exchange(posted_, true))
                return;
            QTimer::singleShot(0, &context_, [this] {
                posted_ = false;
                steps_.runUntilIdle();
            });
        };
    }
    ~PostedSteps() { steps_.onQueued = nullptr; }
    PostedSteps(const PostedSteps&) = delete;
    PostedSteps& operator=(const PostedSteps&) = delete;

private:
    InlineScheduler& steps_;
    QObject context_; // a wake still posted goes with it
    bool posted_ = false;
};

} // namespace avix
