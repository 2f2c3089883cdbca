// The window-system operations the game talks through: message boxes, modal dialogs, the end.
#pragma once

#include <string>

#include "game/MessageStyle.h"

class QDialog;
class QWidget;

namespace avix {

inline constexpr const char* kProgramTitle = "Avix";

// Qt works in device-independent pixels; the game's unit is the twip (1440 to the logical inch).
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int pixelsFromTwips(double twips)
{
    return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5));
}
inline constexpr int twipsFromPixels(int pixels) { return pixels * kTwipsPerPixel; }

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A modal box with one OK button; an empty title means the program's title.
    virtual void messageBox(QWidget* owner, const std::string& text, const std::string& title, MessageStyle style) = 0;
    // A modal box with the question icon and the buttons Yes and No: true for Yes. Closing it
    // any other way is No.
    virtual bool askYesNo(QWidget* owner, const std::string& text, const std::string& title) = 0;
    // The answer to a question with a check box under it.
    struct CheckedAnswer {
        bool yes = false;
        bool checked = false;
    };
    // The same question, No the default, with a check box captioned `checkCaption` below the
    // text, unchecked at first.
    virtual CheckedAnswer askYesNoWithCheck(QWidget* owner, const std::string& text, const std::string& title,
                                            const std::string& checkCaption) = 0;
    // Shows a dialog modally and returns when it has closed (tests answer it instead).
    virtual void runModal(QDialog& dialog) = 0;
    // Ends the program at once, with no further close handling.
    virtual void endProgram() = 0;
    // Whether the program may put its own windows where it wants them. Where it may not (a
    // Wayland compositor places and activates every window itself), the game draws its move
    // window inside the main window instead of as a window of its own.
    virtual bool placesWindows() const = 0;
};

} // namespace avix
