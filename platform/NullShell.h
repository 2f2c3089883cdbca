// A shell for tests: remembers every address it was asked to open and opens none.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace avix {

class NullShell : public Shell {
public:
    void openUrl(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

} // namespace avix
