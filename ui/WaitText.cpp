// Reads a typed wait time with the point or the player's decimal separator.
#include "ui/WaitText.h"

namespace avix {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks, a sign, then a digit, or the point and a digit (".5").
bool beginsWithNumber(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    if (pos < text.size() && text[pos] == u'.')
        ++pos;
    return pos < text.size() && isDigit(text[pos]);
}

} // namespace

std::optional<QString> storableWaitText(const QString& typed, const QLocale& locale)
{
    QString text = typed;
    const QString separator = locale.decimalPoint();
    if (separator != QStringLiteral("."))
        text.replace(separator, QStringLiteral("."));
    if (!text.trimmed().isEmpty() && !beginsWithNumber(text))
        return std::nullopt;
    return text;
}

QString waitTextNote(const QLocale& locale)
{
    const QString half = QStringLiteral("0") + locale.decimalPoint() + QStringLiteral("5");
    return QStringLiteral("Seconds as a number, such as %1").arg(half);
}

} // namespace avix
