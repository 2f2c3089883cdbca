// Reads the seconds and minutes of the local time of day.
#include "platform/SystemClock.h"

#include <QTime>

namespace avix {

int SystemClock::seconds() const { return QTime::currentTime().second(); }
int SystemClock::minutes() const { return QTime::currentTime().minute(); }

} // namespace avix
