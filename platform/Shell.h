// The desktop shell: opening an address in the player's browser.
#pragma once

#include <string>

namespace avix {

class Shell {
public:
    virtual ~Shell() = default;
    // False when no browser could be started for the address (none installed, or no desktop
    // to start one on); true once one is on its way.
    virtual bool openUrl(const std::string& address) = 0;
};

} // namespace avix
