// Puts the program together: the platform services on Qt, the main window, the event loop.
#include "ui/Application.h"

#include <QApplication>

#include "platform/ChmHelpViewer.h"
#include "platform/DesktopShell.h"
#include "platform/LcgRandom.h"
#include "platform/ProgramFolder.h"
#include "platform/QtMediaService.h"
#include "platform/QtWindowSystem.h"
#include "platform/SystemClock.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"

namespace avix {

int runApplication(QApplication& app)
{
    app.setApplicationName(QString::fromLatin1(kProgramTitle));
    QtWindowSystem windows;
    QtMediaService media;
    DesktopShell shell;
    ChmHelpViewer help(shell);
    LcgRandom random;
    SystemClock clock;
    const Services services{windows, media, help, shell, random, clock, ProgramFolder::path()};

    MainWindow window(services);
    window.show();
    return app.exec();
}

} // namespace avix
