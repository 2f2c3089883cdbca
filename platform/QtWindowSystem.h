// The window-system operations realised on Qt: message boxes, modal dialogs, the end.
#pragma once

#include "platform/WindowSystem.h"

namespace avix {

class QtWindowSystem : public WindowSystem {
public:
    void messageBox(QWidget* owner, const std::string& text, const std::string& title, MessageStyle style) override;
    bool askYesNo(QWidget* owner, const std::string& text, const std::string& title) override;
    CheckedAnswer askYesNoWithCheck(QWidget* owner, const std::string& text, const std::string& title,
                                    const std::string& checkCaption) override;
    void runModal(QDialog& dialog) override;
    // Quits the application's event loops, nested modal ones included; the caller unwinds.
    void endProgram() override;
    bool placesWindows() const override;
};

} // namespace avix
