// One 105-byte record of avix.cfg and the rules every reader of a record follows.
#pragma once

#include <string>
#include <string_view>

#include "core/Text.h"
#include "settings/ConfigSchema.h"

namespace avix::settings {

inline constexpr int kKeyWidth = 80;
inline constexpr int kValueWidth = 25;
inline constexpr int kRecordSize = kKeyWidth + kValueWidth;

// A record as it lies in the file: exactly 80 + 25 bytes in the file's character set (Windows-1252).
struct ConfigRecord {
    std::string key;   // kKeyWidth bytes
    std::string value; // kValueWidth bytes

    // A record that lies beyond the end of the file: blank key and value.
    static ConfigRecord blank();
    // Texts in UTF-8, encoded for the file, padded with spaces or cut at the field's width.
    static ConfigRecord make(std::string_view keyText, std::string_view valueText);

    // The fields trimmed of leading and trailing spaces (a zero byte is no space), as UTF-8.
    std::string keyText() const;
    std::string valueText() const;
    // Exact, case-sensitive comparison of the trimmed key with a key word.
    bool keyIs(std::string_view word) const;
    // The leading number of the value: 0 when the value does not begin with one.
    double number() const;
    // That number rounded to the nearest whole number, an exact half to the even neighbour;
    // clamped to the range of int, and 0 for a value that is not finite.
    int wholeNumber() const;

    bool operator==(const ConfigRecord&) const = default;
};

// Leading spaces skipped, then an optional sign, digits, an optional point and fraction, up to the
// first character that cannot continue the number; 0 when there is no number.
double leadingNumber(std::string_view text);
// Round half to even, clamped to [lo, hi]; a value that is not finite gives 0.
long long roundHalfEven(double value, long long lo, long long hi);
// A single-precision number (2, 1.5, -0.25) in the shortest plain decimal text that reads back as the same
// number and has at most `width` characters. A number too large for the field is written as the
// largest one of its sign that fits, one too small as its nearest that fits (often 0).
std::string formatSingle(float value, std::size_t width);

} // namespace avix::settings
