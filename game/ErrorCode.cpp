// The text of the box that reports an unexpected failure.
#include "game/ErrorCode.h"

namespace avix {

std::string unexpectedErrorText(int number, std::string_view description, bool continuing)
{
    // Appended, not " " + std::to_string(...): GCC 12 at -O3 wrongly warns of an overlapping copy there (-Wrestrict).
    std::string text = " ";
    text += std::to_string(number);
    text += ": ";
    text += description;
    text += "\r\n\r\nError\r\n\r\n";
    text += continuing ? "Please report this problem. Continuing program execution..." : "Please report this problem";
    return text;
}

} // namespace avix
