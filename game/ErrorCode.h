// The program's own error numbers and the box text that reports an unexpected failure.
#pragma once

#include <string>
#include <string_view>

namespace avix {

// Stable numbers, shown to the player and quoted back in reports: never renumber.
enum ErrorCode : int {
    kClickCycleError = 1001,     // placing a letter, passing the turn, the computer's turns
    kMatchDetectionError = 1002, // finding, booking and drawing S-O-S lines
    kMessageWindowError = 1003,  // showing, changing, clearing or placing the message window
};

// " 1001: description", two line breaks, "Error", two line breaks, then
// "Please report this problem. Continuing program execution..." (or, not continuing,
// "Please report this problem").
std::string unexpectedErrorText(int number, std::string_view description, bool continuing = true);

} // namespace avix
