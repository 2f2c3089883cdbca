// The time of day from the system clock.
#pragma once

#include "core/Clock.h"

namespace avix {

class SystemClock : public Clock {
public:
    int seconds() const override;
    int minutes() const override;
};

} // namespace avix
