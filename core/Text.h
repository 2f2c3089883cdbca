// Plain text as every layer handles it: blanks at the ends, and the game's CR LF line breaks.
#pragma once

#include <string>
#include <string_view>

namespace avix {

// Every text the game shows breaks its lines with CR LF, as the settings file's texts do.
inline constexpr const char* kLineBreak = "\r\n";

// Leading and trailing blanks removed; a zero byte or a tab is no blank.
std::string_view trimSpaces(std::string_view text);

// The same text with each CR LF as a single LF, for a label or box that breaks on LF alone.
std::string withLineFeeds(std::string_view text);

} // namespace avix
