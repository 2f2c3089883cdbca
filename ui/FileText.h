// Text on its way between avix.cfg and the dialogs' boxes and labels.
#pragma once

#include <string>
#include <string_view>

#include <QString>
#include <QValidator>

namespace avix {

// A text read from the file, as a box or label shows it: control characters (zero bytes of a
// record never written among them) are dropped, since no box can take them from the keyboard.
QString textFromFile(std::string_view utf8);

// The text without leading and trailing spaces; a name's other blanks are its own.
QString withoutOuterSpaces(const QString& text);

// True when every character can be stored in the file and none is a control character.
bool isStorableText(const QString& text);

// The first character of `text` that the file cannot hold or no box may take, or an empty text.
QString firstUnstorable(const QString& text);

// A text box's validator: refuses any edit that would put in a character the file cannot hold,
// and says which character it refused.
class StorableTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

signals:
    void refused(const QString& character) const;
};

// The note beside a name box when it refused `character`.
QString unstorableNote(const QString& character);

} // namespace avix
