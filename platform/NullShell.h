// A shell for tests: remembers every address it was asked to open and opens none; it answers
// as a desktop with a browser would, or, with `browser` false, as one without.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace avix {

class NullShell : public Shell {
public:
    bool openUrl(const std::string& address) override
    {
        opened.push_back(address);
        return browser;
    }
    std::vector<std::string> opened;
    bool browser = true;
};

} // namespace avix
