// Reading UTF-8 one character at a time, strictly: a cut, overlong or surrogate sequence is no character.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace avix {

// One character of a UTF-8 text: its code point and how many bytes it took; nothing (with the
// length of the bad sequence, at least 1) for an invalid, overlong, surrogate or cut sequence.
struct Utf8Step {
    std::optional<char32_t> codePoint;
    std::size_t length = 1;
};
Utf8Step decodeUtf8(std::string_view text);

} // namespace avix
