// The computer-move wait time as a player types it: with the point or with the decimal separator
// of the player's language, kept in avix.cfg with the point.
#pragma once

#include <optional>

#include <QLocale>
#include <QString>

namespace avix {

// The typed text as the file keeps it, the locale's decimal separator turned into the point, or
// nothing when the text does not begin with a number ("abc"). A text that begins with one is
// read as far as its number goes, as the file's readers do (" 3 sec" is 3); an empty box is no
// wait, 0, as a file without the record has it.
std::optional<QString> storableWaitText(const QString& typed, const QLocale& locale);

// What the box takes, in the locale's own way of writing a fraction.
QString waitTextNote(const QLocale& locale);

} // namespace avix
