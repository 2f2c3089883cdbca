// A time of day that never moves, so the computer's clock-dependent discards are the same each run.
#pragma once

#include "core/Clock.h"

namespace avix::bench {

class FixedClock final : public Clock {
public:
    explicit FixedClock(int seconds = 30, int minutes = 15) : seconds_(seconds), minutes_(minutes) {}
    int seconds() const override { return seconds_; }
    int minutes() const override { return minutes_; }

private:
    int seconds_, minutes_;
};

} // namespace avix::bench
