// The desktop shell on Qt: an address opens in the desktop's browser.
#pragma once

#include "platform/Shell.h"

namespace avix {

class DesktopShell : public Shell {
public:
    // With no browser (or no desktop at all) Qt answers false at once.
    bool openUrl(const std::string& address) override;
};

} // namespace avix
