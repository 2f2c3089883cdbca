// Qt's own texts (the standard buttons, a text box's context menu) in the player's language.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace avix {

// Where Qt keeps its translations (Debian's qt6-translations-l10n fills it).
QString qtTranslationsFolder();

// Loads Qt's base translation for `locale` from `folder` into `translator` and installs it in the
// application. False, and nothing installed, when there is none for that language (English needs
// none). The game's own texts are not translated.
bool installQtTranslations(QTranslator& translator, const QLocale& locale, const QString& folder);

} // namespace avix
