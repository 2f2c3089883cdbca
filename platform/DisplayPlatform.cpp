// Asks Qt for its X11 platform under Wayland when XWayland is available, so windows can be placed.
#include "platform/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace avix {

void preferXWaylandForPlacement()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

} // namespace avix
