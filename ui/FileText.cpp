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

bool isStorableText(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (isControl(c) || !settings::isStorable(c))
            return false;
    return true;
}

QValidator::State StorableTextValidator::validate(QString& input, int&) const
{
    return isStorableText(input) ? Acceptable : Invalid;
}

} // namespace avix
