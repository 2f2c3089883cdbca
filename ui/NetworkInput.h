// What the player types to host or join a network game, checked where it is typed: the port, the
// host's address and the game code, each read into a value or refused with a note that says why.
#pragma once

#include <optional>

#include <QString>

namespace avix {

// The game code's length in digits.
inline constexpr int kGameCodeLength = 4;

// The port to host on: an empty box or 0 is any free port, the system's choice (0); a number
// from 1 to 65535 is that port; anything else is refused.
std::optional<quint16> hostPortFromText(const QString& text);
// The host's port to join: a number from 1 to 65535.
std::optional<quint16> joinPortFromText(const QString& text);
// The host's address as typed, without outer blanks or the brackets around an IPv6 address: a
// name or a number of at most 255 characters with no blank, control character, bracket or
// slash in it.
std::optional<QString> addressFromText(const QString& text);
// The game code: exactly four digits 0 to 9, outer blanks dropped.
std::optional<QString> gameCodeFromText(const QString& text);

// The notes beside a box whose text was refused.
QString hostPortNote();
QString joinPortNote();
QString addressNote();
QString gameCodeNote();

} // namespace avix
