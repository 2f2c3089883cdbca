// Loads Qt's translation of its own texts for the player's locale.
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace avix {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installQtTranslations(QTranslator& translator, const QLocale& locale, const QString& folder)
{
    // "qtbase_de.qm" for de_DE; the locale's other languages are tried in order.
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace avix
