// The time of day, as far as the game looks at it.
#pragma once

namespace avix {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int seconds() const = 0; // 0 to 59
    virtual int minutes() const = 0; // 0 to 59
};

} // namespace avix
