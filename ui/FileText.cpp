// Text on its way between avix.cfg and the dialogs' boxes and labels.
#include "ui/FileText.h"

#include "settings/TextCodec.h"

namespace avix {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace

QString textFromFile(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.removeIf([](QChar c) { return isControl(c.unicode()); });
    return text;
}

QString withoutOuterSpaces(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString firstUnstorable(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (isControl(c) || !settings::isStorable(c))
            return QString::fromUcs4(&c, 1);
    return {};
}

bool isStorableText(const QString& text) { return firstUnstorable(text).isEmpty(); }

QValidator::State StorableTextValidator::validate(QString& input, int&) const
{
    const QString refusedCharacter = firstUnstorable(input);
    if (refusedCharacter.isEmpty())
        return Acceptable;
    emit refused(refusedCharacter);
    return Invalid;
}

QString unstorableNote(const QString& character)
{
    // A control character has no face of its own to show.
    const bool visible = !isControl(character.toUcs4().value(0));
    return visible ? QStringLiteral("%1 cannot be kept in the settings file").arg(character)
                   : QStringLiteral("That key cannot be kept in the settings file");
}

} // namespace avix
