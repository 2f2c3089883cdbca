// A stand-in for the window system: records every message box and answers it at once, runs a
// script per dialog instead of a modal loop, and records the end.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDialog>

#include "platform/WindowSystem.h"

namespace avix::test {

class RecordingWindowSystem : public WindowSystem {
public:
    struct Box {
        std::string text, title;
        MessageStyle style;
    };
    std::vector<Box> boxes;
    // Runs while a box is "open", as the player would see it (e.g. to look at the window behind).
    std::function<void(const Box&)> onBox;

    // Dialog scripts by object name or class name; a dialog without one closes as by its frame.
    std::map<std::string, std::function<void(QDialog&)>> dialogScripts;
    std::vector<std::string> dialogsRun; // class names, in order

    int endProgramCalls = 0;

    void messageBox(QWidget*, const std::string& text, const std::string& title, MessageStyle style) override
    {
        boxes.push_back({text, title, style});
        if (onBox)
            onBox(boxes.back());
    }

    // Every question is recorded as a box (with the question style) and answered by `yesNoAnswer`.
    bool yesNoAnswer = false;
    bool askYesNo(QWidget*, const std::string& text, const std::string& title) override
    {
        boxes.push_back({text, title, MessageStyle::Question});
        if (onBox)
            onBox(boxes.back());
        return yesNoAnswer;
    }
    // A question with a check box: recorded as a question, answered by `yesNoAnswer` with the box
    // left as `checkAnswer`.
    bool checkAnswer = false;
    CheckedAnswer askYesNoWithCheck(QWidget* owner, const std::string& text, const std::string& title,
                                    const std::string& checkCaption) override
    {
        checkCaptions.push_back(checkCaption);
        return {askYesNo(owner, text, title), checkAnswer};
    }
    std::vector<std::string> checkCaptions;

    void runModal(QDialog& dialog) override
    {
        const std::string className = dialog.metaObject()->className();
        dialogsRun.push_back(className);
        auto script = dialogScripts.find(dialog.objectName().toStdString());
        if (script == dialogScripts.end())
            script = dialogScripts.find(className);
        dialog.show();
        if (script != dialogScripts.end())
            script->second(dialog);
        if (dialog.isVisible())
            dialog.close();
    }

    void endProgram() override { ++endProgramCalls; }

    // False stands in for a window system that places every window itself, as on Wayland.
    bool placesWindowsAnswer = true;
    bool placesWindows() const override { return placesWindowsAnswer; }

    // The boxes with this title, for tests that look for one kind.
    int countTitled(const std::string& title) const
    {
        int count = 0;
        for (const Box& box : boxes)
            count += box.title == title;
        return count;
    }
};

} // namespace avix::test
