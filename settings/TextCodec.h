// The file's character set, Windows-1252, to and from the UTF-8 the rest of the program speaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace avix::settings {

// Every byte decodes to one character; the five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) decode to the control characters of the same number, so every byte round-trips.
std::string windows1252ToUtf8(std::string_view bytes);

// Nothing when the text is not valid UTF-8 or holds a character the file cannot store.
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);

// True for every character some byte decodes to.
bool isStorable(char32_t codePoint);

// The byte a character is stored as, or nothing when it cannot be stored.
std::optional<char> windows1252Byte(char32_t codePoint);

// The strict UTF-8 reader, shared with the network game's lines.
using avix::decodeUtf8;
using avix::Utf8Step;

} // namespace avix::settings
