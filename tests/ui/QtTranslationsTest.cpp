// Qt's own texts, the standard buttons and a text box's context menu, in the player's language.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QStringList>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/QtTranslations.h"
#include "support/TempFolder.h"

namespace avix {
namespace {

QStringList menuTexts(QLineEdit& box)
{
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(u'\t', 0, 0); // without the shortcut
    return texts;
}

struct LanguageCase {
    const char* behaviour;
    const char* locale;
    const char* undo;   // the text box's context menu
    const char* cancel; // a standard dialog button
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.behaviour; }

class QtTranslations : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(QtTranslations, GiveQtsOwnTextsInThePlayersLanguage)
{
    const LanguageCase& c = GetParam();
    const QString folder = qtTranslationsFolder();
    if (!QDir(folder).exists(QStringLiteral("qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed (script/bootstrap test installs them)";
    QTranslator translator;
    const bool installed = installQtTranslations(translator, QLocale(QString::fromLatin1(c.locale)), folder);
    QLineEdit box;
    const QStringList texts = menuTexts(box);
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(installed, std::string(c.locale) != "en_US") << "English needs no translation";
    EXPECT_TRUE(texts.contains(QString::fromUtf8(c.undo))) << texts.join(u'|').toStdString();
    EXPECT_EQ(cancel, QString::fromUtf8(c.cancel));
}

INSTANTIATE_TEST_SUITE_P(Cases, QtTranslations,
                         ::testing::Values(LanguageCase{"German", "de_DE", "&R\u00fcckg\u00e4ngig", "Abbrechen"},
                                           LanguageCase{"French", "fr_FR", "&Annuler", "Annuler"},
                                           LanguageCase{"EnglishStaysAsItIs", "en_US", "&Undo", "Cancel"}),
                         [](const auto& info) { return std::string(info.param.behaviour); });

TEST(QtTranslationsFolder, AFolderWithoutThemInstallsNothing)
{
    const test::TempFolder empty;
    QTranslator translator;
    EXPECT_FALSE(
        installQtTranslations(translator, QLocale(QStringLiteral("de_DE")), QString::fromStdString(empty.path())));
    EXPECT_TRUE(translator.isEmpty());
}

} // namespace
} // namespace avix
