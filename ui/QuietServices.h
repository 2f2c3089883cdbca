// Platform services for a real main window that no person watches (the benchmarks, the sample
// picture): boxes and dialogs answer at once, sleeps return at once, no sound, help or browser.
// Pending events do run, so painting costs what it costs in the game.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "game/Clock.h"
#include "platform/LcgRandom.h"
#include "platform/NullHelpViewer.h"
#include "platform/NullMediaService.h"
#include "platform/NullShell.h"
#include "platform/WindowSystem.h"
#include "ui/Services.h"

namespace avix {

class QuietServices {
public:
    explicit QuietServices(QString programFolder) : folder_(std::move(programFolder)) {}

    Services services() { return Services{windows_, media_, help_, shell_, random_, clock_, folder_}; }
    int messageBoxes() const { return windows_.boxes; }

private:
    struct Windows final : WindowSystem {
        int boxes = 0;
        void messageBox(QWidget*, const std::string&, const std::string&, MessageStyle) override { ++boxes; }
        void runModal(QDialog&) override {}
        void processEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
        void sleepMs(int) override {}
        void endProgram() override {}
    };
    // A time of day that never moves, so the computer's clock-dependent discards repeat.
    struct StillClock final : Clock {
        int seconds() const override { return 30; }
        int minutes() const override { return 15; }
    };

    QString folder_;
    Windows windows_;
    NullMediaService media_;
    NullHelpViewer help_;
    NullShell shell_;
    LcgRandom random_;
    StillClock clock_;
};

} // namespace avix
