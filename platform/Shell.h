// The desktop shell: opening an address in the player's browser.
#pragma once

#include <string>

namespace avix {

class Shell {
public:
    virtual ~Shell() = default;
    // The result is not looked at: with no browser nothing happens and nothing is reported.
    virtual void openUrl(const std::string& address) = 0;
};

} // namespace avix
