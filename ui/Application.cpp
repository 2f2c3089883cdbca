// Puts the program together: the platform services on Qt, the main window, the event loop.
#include "ui/Application.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QTranslator>

#include "platform/AvahiDiscovery.h"
#include "platform/ChmHelpViewer.h"
#include "platform/DesktopShell.h"
#include "core/LcgRandom.h"
#include "platform/ProgramFolder.h"
#include "platform/QtMediaService.h"
#include "platform/QtScheduler.h"
#include "platform/QtTranslations.h"
#include "platform/QtWindowSystem.h"
#include "platform/SystemClock.h"
#include "protocol/NetworkProtocol.h"
#include "ui/CheckRun.h"
#include "ui/CommandLine.h"
#include "ui/MainWindow.h"
#include "ui/PlayerOptions.h"
#include "ui/Services.h"
#include "ui/WindowPlacement.h"

namespace avix {

int runApplication(QApplication& app, const CommandLine& command)
{
    app.setApplicationName(QString::fromLatin1(kProgramTitle));
    app.setDesktopFileName(QStringLiteral(AVIX_APP_ID)); // the desktop entry is AVIX_APP_ID.desktop
    const ProgramFolders folders = ProgramFolder::locate();
    if (command.action == CommandLine::Action::Check)
        return runCheck(folders, QString::fromLocal8Bit(command.checkAction.c_str()), command.checkArguments);

    QTranslator qtTexts; // Qt's own buttons and menus in the player's language
    installQtTranslations(qtTexts, QLocale(), qtTranslationsFolder());

    QtWindowSystem windows;
    QtMediaService media;
    DesktopShell shell;
    ChmHelpViewer help(shell);
    LcgRandom random;
    SystemClock clock;
    QtScheduler scheduler; // made before the window and gone after it
    const Services services{windows, media,        help,         shell,           random,
                            clock,   scheduler,    folders.data, folders.settings, [] {
                                return std::make_unique<AvahiDiscovery>(network::kNetworkVersion);
                            }};

    MainWindow window(services);
    PlayerOptions options(WindowPlacement::defaultPath());
    window.setPlayAgain(options.playAgain());
    QObject::connect(&window, &MainWindow::playAgainChanged, &app, [&options](bool on) { options.setPlayAgain(on); });
    window.setAskBeforePractice(options.askBeforePractice());
    window.setNetworkPort(options.networkPort());
    QObject::connect(&window, &MainWindow::networkPortChosen, &app,
                     [&options](quint16 port) { options.setNetworkPort(port); });
    QObject::connect(&window, &MainWindow::practiceQuestionDropped, &app,
                     [&options] { options.setAskBeforePractice(false); });
    window.show();
    // The icon installed with the package, looked up once the window is on its way: reading the
    // icon theme costs a few milliseconds that the first sight of the window need not wait for.
    QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(QIcon::fromTheme(QStringLiteral("avix"))); });
    WindowPlacement placement(WindowPlacement::defaultPath());
    placement.restoreAndFollow(window);
    return app.exec();
}

} // namespace avix
