// A stand-in clock whose seconds and minutes the test sets.
#pragma once

#include "core/Clock.h"

namespace avix::test {

class FakeClock : public Clock {
public:
    int secondsNow = 0;
    int minutesNow = 0;
    int seconds() const override { return secondsNow; }
    int minutes() const override { return minutesNow; }
};

} // namespace avix::test
