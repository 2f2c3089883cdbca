// Shows the compiled help file.
#pragma once

#include <string>

namespace avix {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens the help file at its table of contents. A missing or damaged file gives the
    // viewer's own short message; the caller is told nothing.
    virtual void showContents(const std::string& helpFile) = 0;
};

} // namespace avix
