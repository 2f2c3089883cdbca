// A box for a player's name as every dialog that asks for one has it: the remembered names to
// pick from, eight characters at most, and a note when a key cannot be kept in the settings file.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QComboBox;

namespace avix {

namespace settings {
class RecordFile;
}

// The longest name the game keeps, in characters.
inline constexpr int kNameLength = 8;

// The name of a player who typed none.
QString defaultName();

// A name as the game keeps it: trimmed, cut to its first eight characters, trimmed again.
QString keptName(const QString& typed);

// The remembered names in `file`, oldest first, as the boxes show them (blank slots left out).
QStringList rememberedNames(const settings::RecordFile& file);

// Makes `box` an editable name box; `refused` is told the note to show when a key was refused.
void makeNameBox(QComboBox& box, std::function<void(const QString& note)> refused);
// Offers `names` in the box's list and leaves the box itself empty.
void offerNames(QComboBox& box, const QStringList& names);

} // namespace avix
