// The avix.cfg that is installed beside the program: all 23 records, an empty list, no names.
#pragma once

#include <array>

#include "settings/ConfigRecord.h"

namespace avix::settings {

// Records 1 to 23 in order: green pieces, grey grid lines, white on blue for Player 1, black on
// light red for Player 2 (both players' match lines stand out on the board and from each other),
// mouse-button mode off, a half-second message window; the high score places and the saved names
// hold spaces.
std::array<ConfigRecord, kRecordCount> defaultRecords();

// Those records as the file's bytes, 23 x 105 of them.
std::string defaultFileBytes();

} // namespace avix::settings
