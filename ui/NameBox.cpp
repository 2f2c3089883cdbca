// A box for a player's name: the remembered names, the eight-character limit and the refused keys.
#include "ui/NameBox.h"

#include <string>

#include <QComboBox>
#include <QLineEdit>

#include "settings/ConfigAccess.h"
#include "settings/RecordFile.h"
#include "ui/FileText.h"
#include "ui/NameCompleter.h"

namespace avix {

QString defaultName() { return QStringLiteral("John Doe"); }

QString keptName(const QString& typed) { return withoutOuterSpaces(withoutOuterSpaces(typed).left(kNameLength)); }

QStringList rememberedNames(const settings::RecordFile& file)
{
    QStringList names;
    for (const std::string& stored : settings::readSavedNames(file)) {
        const QString name = withoutOuterSpaces(textFromFile(stored));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void makeNameBox(QComboBox& box, std::function<void(const QString& note)> refused)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert); // a typed name joins the list only when it is used
    // The ninth letter does not go in: the player sees the name as the game will keep it.
    box.lineEdit()->setMaxLength(kNameLength);
    auto* validator = new StorableTextValidator(&box);
    box.setValidator(validator);
    QObject::connect(validator, &StorableTextValidator::refused, &box,
                     [refused](const QString& character) { refused(unstorableNote(character)); });
    box.setCompleter(new NameCompleter(box.model(), &box));
}

void offerNames(QComboBox& box, const QStringList& names)
{
    box.addItems(names);
    box.setEditText(QString());
}

} // namespace avix
