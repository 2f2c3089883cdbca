// Asks Qt for its X11 platform under Wayland when XWayland is available, so windows can be placed;
// tells whether a display can be opened before Qt tries, and turns Qt's abort into one line.
#include "platform/DisplayPlatform.h"

#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QString>

namespace avix {

void preferXWaylandForPlacement()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

bool platformPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void useOffscreenPlatform() { qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen")); }

bool displayNamed()
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // Left to itself, Qt on Linux opens Wayland or X11, whichever the session has.
    if (chosen.isEmpty())
        return x11 || wayland;
    // A list such as "wayland;xcb" is tried in order; one usable entry is enough.
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').first().trimmed();
        if (name == "xcb" ? x11 : name.startsWith("wayland") ? wayland : !name.isEmpty())
            return true;
    }
    return false;
}

namespace {

QtMessageHandler outerHandler = nullptr;

// What the platform said while the display was being opened, given out only if it opened.

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage>& held()
{
    static QList<HeldMessage> messages;
    return messages;
}

void onStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal error while the application starts is a platform that cannot open.
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const QByteArray category(context.category ? context.category : "");
    if (category.startsWith("qt.qpa")) {
        held().append({type, category, text});
        return;
    }
    if (outerHandler)
        outerHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

DisplayFailureGuard::DisplayFailureGuard()
{
    previous_ = qInstallMessageHandler(onStartupMessage);
    outerHandler = previous_;
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    qInstallMessageHandler(previous_);
    outerHandler = nullptr;
    for (const HeldMessage& message : held()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held().clear();
}

} // namespace avix
