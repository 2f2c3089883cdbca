// Reads and writes the player's own options in the window's ini file.
#include "ui/PlayerOptions.h"

namespace avix {

namespace {

const QString kPlayAgain = QStringLiteral("Options/playAgain");
const QString kDoNotAskBeforePractice = QStringLiteral("Options/doNotAskBeforePractice");
const QString kNetworkPort = QStringLiteral("Network/port");

} // namespace

PlayerOptions::PlayerOptions(const QString& iniPath) : file_(iniPath) {}

bool PlayerOptions::playAgain() const
{
    const QString value = file_.value(kPlayAgain).toString().trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("1");
}

void PlayerOptions::setPlayAgain(bool on)
{
    file_.setValue(kPlayAgain, on);
    file_.save();
}

bool PlayerOptions::askBeforePractice() const
{
    return file_.value(kDoNotAskBeforePractice).toString().trimmed().toLower() != QLatin1String("true");
}

void PlayerOptions::setAskBeforePractice(bool on)
{
    file_.setValue(kDoNotAskBeforePractice, !on);
    file_.save();
}

quint16 PlayerOptions::networkPort() const
{
    bool number = false;
    const uint port = file_.value(kNetworkPort).toString().trimmed().toUInt(&number);
    return number && port <= 65535 ? static_cast<quint16>(port) : 0;
}

void PlayerOptions::setNetworkPort(quint16 port)
{
    file_.setValue(kNetworkPort, port);
    file_.save();
}

} // namespace avix
