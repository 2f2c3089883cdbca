// Reads and writes the player's own options in the window's ini file.
#include "ui/PlayerOptions.h"

namespace avix {

namespace {

const QString kPlayAgain = QStringLiteral("Options/playAgain");
const QString kDoNotAskBeforePractice = QStringLiteral("Options/doNotAskBeforePractice");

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

} // namespace avix
