// The texts the engine shows: score captions, the letter boxes and the computer's announcements.
#pragma once

#include <string>
#include <string_view>

#include "core/Text.h"
#include "rules/GameTypes.h"

namespace avix::texts {

inline constexpr const char* kMouseButtonsTitle = "Mouse Buttons ON";
inline constexpr const char* kSelectLetterTitle = "Please select a letter";
inline constexpr const char* kSelectLetterText = "You must select a letter to use. 'S' or 'O'";

// "NAME:" before the first match, then "NAME:\r\n 3".
std::string nameCaption(std::string_view name);
std::string scoreCaption(std::string_view name, int score);

// How the mouse buttons choose the letter, shown when a letter button is clicked in that mode.
std::string mouseButtonsText();

// A computer move on square `index` (row and column from 0): the box of watch mode, with the
// number of matches the computer made in a row before it, and the timed message window's text.
std::string watchAnnouncement(Letter letter, int index, int row, int col, int matchesInARow);
std::string timedAnnouncement(int row, int col);

// What screen readers are told of an undo, a redo and a hint (row and column from 0): "Row 3,
// column 5: S taken back", with how many placements went back or came again after it.
std::string takenBackText(int row, int col, Letter letter, int placementsAfter);
std::string playedAgainText(int row, int col, Letter letter, int placementsAfter);
std::string hintText(int row, int col, Letter letter);

} // namespace avix::texts
