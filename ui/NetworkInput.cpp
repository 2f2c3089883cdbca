// Reading the port, the address and the game code a player typed for a network game.
#include "ui/NetworkInput.h"

namespace avix {

namespace {

constexpr int kLongestAddress = 255;
constexpr int kLongestPortText = 5;

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// A number of at most five digits, without sign or blanks inside.
std::optional<uint> portNumber(const QString& text)
{
    const QString digits = text.trimmed();
    if (!allDigits(digits) || digits.size() > kLongestPortText)
        return std::nullopt;
    return digits.toUInt();
}

} // namespace

std::optional<quint16> hostPortFromText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return quint16{0};
    const std::optional<uint> port = portNumber(text);
    if (!port || *port > 65535)
        return std::nullopt;
    return static_cast<quint16>(*port);
}

std::optional<quint16> joinPortFromText(const QString& text)
{
    const std::optional<uint> port = portNumber(text);
    if (!port || *port < 1 || *port > 65535)
        return std::nullopt;
    return static_cast<quint16>(*port);
}

std::optional<QString> addressFromText(const QString& text)
{
    QString address = text.trimmed();
    if (address.size() >= 2 && address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        address = address.mid(1, address.size() - 2);
    if (address.isEmpty() || address.size() > kLongestAddress)
        return std::nullopt;
    for (const QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('/'))
            return std::nullopt;
    return address;
}

std::optional<QString> gameCodeFromText(const QString& text)
{
    const QString code = text.trimmed();
    if (code.size() != kGameCodeLength || !allDigits(code))
        return std::nullopt;
    return code;
}

QString hostPortNote() { return QStringLiteral("A port is a number from 1 to 65535; empty: any free port."); }
QString joinPortNote() { return QStringLiteral("Type the host's port, a number from 1 to 65535."); }
QString addressNote() { return QStringLiteral("Type the host's address, without blanks."); }
QString gameCodeNote() { return QStringLiteral("The game code is four digits, as the host's screen shows."); }

} // namespace avix
