// The platform services of one main window, every one stood in for, in a folder of its own.
#pragma once

#include <QString>

#include "core/LcgRandom.h"
#include "platform/NullHelpViewer.h"
#include "platform/NullShell.h"
#include "sound/NullMediaService.h"
#include "support/FakeClock.h"
#include "support/FakeScheduler.h"
#include "support/RecordingWindowSystem.h"
#include "support/TempFolder.h"
#include "ui/Services.h"

namespace avix::test {

struct StandInServices {
    TempFolder folder;
    RecordingWindowSystem windows;
    NullMediaService media;
    NullHelpViewer help;
    NullShell shell;
    LcgRandom random;
    FakeClock clock;
    FakeScheduler scheduler; // made before any window and gone after it

    // The window's services, its game paced by `pacing` (which must outlive the window).
    Services services(Scheduler& pacing)
    {
        const QString path = QString::fromStdString(folder.path());
        return Services{windows, media, help, shell, random, clock, pacing, path, path, {}};
    }
    Services services() { return services(scheduler); }
};

} // namespace avix::test
