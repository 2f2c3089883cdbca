// Platform services for a real main window that no person watches (the benchmarks, the sample
// picture, the check run): boxes and dialogs answer at once, no sound, help or browser, and the
// game's steps run at once, one after the other, unless another scheduler is given.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/InlineScheduler.h"
#include "core/LcgRandom.h"
#include "platform/NullHelpViewer.h"
#include "sound/NullMediaService.h"
#include "platform/NullShell.h"
#include "platform/WindowSystem.h"
#include "ui/PostedSteps.h"
#include "ui/Services.h"

namespace avix {

class QuietServices {
public:
    explicit QuietServices(QString programFolder) : folder_(programFolder), settingsFolder_(std::move(programFolder)) {}
    QuietServices(QString programFolder, QString settingsFolder)
        : folder_(std::move(programFolder))
        , settingsFolder_(std::move(settingsFolder))
    {
    }

    Services services()
    {
        return Services{windows_, media_, help_, shell_, random_, clock_, *scheduler_, folder_, settingsFolder_, {}};
    }
    // The game paces itself on `scheduler` instead (it must outlive the windows made from these).
    void useScheduler(Scheduler& scheduler) { scheduler_ = &scheduler; }
    // The game's steps asked for so far, and all they lead to, run now (on the quiet scheduler;
    // they would run at the event loop's next turn anyway).
    void runSteps() { inline_.runUntilIdle(); }
    int messageBoxes() const { return int(windows_.texts.size()); }
    // Each box's title and text, in the order they came.
    const std::vector<std::string>& boxTexts() const { return windows_.texts; }

private:
    struct Windows final : WindowSystem {
        std::vector<std::string> texts;
        void messageBox(QWidget*, const std::string& text, const std::string& title, MessageStyle) override
        {
            texts.push_back((title.empty() ? std::string(kProgramTitle) : title) + ": " + text);
        }
        bool askYesNo(QWidget*, const std::string& text, const std::string& title) override
        {
            texts.push_back((title.empty() ? std::string(kProgramTitle) : title) + ": " + text);
            return true;
        }
        CheckedAnswer askYesNoWithCheck(QWidget* owner, const std::string& text, const std::string& title,
                                        const std::string&) override
        {
            return {askYesNo(owner, text, title), false};
        }
        void runModal(QDialog&) override {}
        void endProgram() override {}
        bool placesWindows() const override { return true; }
    };
    // A time of day that never moves, so the computer's clock-dependent discards repeat.
    struct StillClock final : Clock {
        int seconds() const override { return 30; }
        int minutes() const override { return 15; }
    };

    QString folder_;
    QString settingsFolder_;
    Windows windows_;
    NullMediaService media_;
    NullHelpViewer help_;
    NullShell shell_;
    LcgRandom random_;
    StillClock clock_;
    // The steps run from the event loop, all at once, after the call that asked for them.
    InlineScheduler inline_;
    PostedSteps posted_{inline_};
    Scheduler* scheduler_ = &inline_;
};

} // namespace avix
