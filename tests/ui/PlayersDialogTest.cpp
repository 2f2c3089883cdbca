// The players dialog: names, the computer's level, the wait time and what OK writes to avix.cfg.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRect>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "game/Game.h"
#include "platform/ChmArchive.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/FakeScheduler.h"
#include "support/FakeGameView.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"
#include "ui/CaptionFit.h"
#include "ui/PlayersDialog.h"

namespace avix {
namespace {

using settings::ConfigRecord;
using Names = std::vector<std::string>;

class PlayersDialogTest : public ::testing::Test {
protected:
    // Records 19 onwards hold `names`; an empty string is a slot holding only spaces.
    void seed(const Names& names, const std::string& wait = "2")
    {
        settings::RecordFile file = settings::RecordFile::open(config());
        file.write(18, ConfigRecord::make("Wait Window Timer value", wait));
        for (std::size_t i = 0; i < names.size(); ++i)
            file.write(19 + static_cast<int>(i), ConfigRecord::make("Saved Player Name", names[i]));
        ASSERT_TRUE(file.save());
    }

    PlayersDialog& open()
    {
        dialog = std::make_unique<PlayersDialog>(game.state(), store, nullptr);
        dialog->show();
        return *dialog;
    }

    template <typename T>
    T* control(const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QComboBox* combo(int i) { return control<QComboBox>(i == 0 ? "Combo1(0)" : "Combo1(1)"); }
    void click(const char* name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    void type(int box, const QString& text) { QTest::keyClicks(combo(box)->lineEdit(), text); }
    void typeWait(const QString& text)
    {
        control<QLineEdit>("WaitTimer")->clear();
        QTest::keyClicks(control<QLineEdit>("WaitTimer"), text);
    }

    std::string config() const { return folder.file("avix.cfg"); }
    ConfigRecord record(int n) const { return settings::RecordFile::open(config()).read(n); }
    std::string bytes() const
    {
        std::ifstream in(config(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Trimmed values of records 19 to 23, as they lie in the file after OK.
    Names nameRecords() const
    {
        Names names;
        for (int n = 19; n <= 23; ++n)
            names.push_back(record(n).valueText());
        return names;
    }

    test::TempFolder folder;
    std::vector<std::string> reports;
    settings::SettingsStore store{folder.path(), [this](const std::string& m) { reports.push_back(m); }};
    test::FakeGameView view;
    test::ScriptedRandom random;
    test::FakeClock clock;
    test::FakeScheduler scheduler;
    Game game{view, random, clock, scheduler};
    std::unique_ptr<PlayersDialog> dialog;

    // The game after it took what the dialog left chosen, as the main window has it do.
    const GameState& chosen()
    {
        game.choosePlayers(dialog->choice());
        return game.state();
    }
};

// ---------------------------------------------------------------------------------------------
// Names

struct NameCase {
    const char* behaviour;
    Names stored; // records 19 onwards before the dialog opens
    bool twoPlayers;
    QString typed1, typed2;
    std::string player1, player2;
    Names recordsAfter; // records 19 to 23 after OK
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.behaviour; }

class PlayersDialogNames : public PlayersDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PlayersDialogNames, GoIntoTheGameAndTheRememberedList)
{
    const NameCase& c = GetParam();
    seed(c.stored);
    game.setTwoPlayers(!c.twoPlayers);
    open();
    if (c.twoPlayers)
        click("Option1(1)");
    type(0, c.typed1);
    if (c.twoPlayers)
        type(1, c.typed2);
    click("Command1");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(chosen().player1Name, c.player1);
    EXPECT_EQ(chosen().player2Name, c.player2);
    EXPECT_EQ(chosen().twoPlayers, c.twoPlayers);
    EXPECT_EQ(nameRecords(), c.recordsAfter);
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersDialogNames,
    ::testing::Values(
        NameCase{"CutsANameAtEightCharacters",
                 {},
                 false,
                 "Alexandra Smith",
                 "",
                 "Alexandr",
                 "Computer",
                 {"Alexandr", "", "", "", ""}},
        NameCase{
            "TrimsWhatTheCutLeavesAtTheEnd", {}, true, "  Ann     Lee", "Bo", "Ann", "Bo", {"Ann", "Bo", "", "", ""}},
        NameCase{
            "AddsANameDifferingOnlyInCase", {"bob"}, false, "Bob", "", "Bob", "Computer", {"bob", "Bob", "", "", ""}},
        NameCase{"KeepsOrderWhenANameIsKnown",
                 {"Ann", "Bob"},
                 true,
                 "  Ann ",
                 "Bob",
                 "Ann",
                 "Bob",
                 {"Ann", "Bob", "", "", ""}},
        NameCase{"KeepsFiveNamesDroppingTheOldest",
                 {"A", "B", "C", "D", "E"},
                 true,
                 "F",
                 "G",
                 "F",
                 "G",
                 {"C", "D", "E", "F", "G"}},
        NameCase{"CallsAnUnnamedFirstPlayerJohnDoe",
                 {},
                 false,
                 "   ",
                 "",
                 "John Doe",
                 "Computer",
                 {"John Doe", "", "", "", ""}},
        NameCase{"LeavesABlankSecondPlayerUnremembered", {"Ann"}, true, "Cy", "", "Cy", "", {"Ann", "Cy", "", "", ""}},
        // Slot 20 is blank: the list closes up, and slot 21 keeps what it held.
        NameCase{"SkipsABlankSlotAndLeavesLaterSlotsAlone",
                 {"Ann", "", "Bob"},
                 false,
                 "Cy",
                 "",
                 "Cy",
                 "Computer",
                 {"Ann", "Bob", "Cy", "", ""}}),
    [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(PlayersDialogTest, ListsRememberedNamesOldestFirstInBothBoxes)
{
    seed({"Ann", "  ", "Bob", "Cy"});
    open();
    const QStringList expected{"Ann", "Bob", "Cy"};
    EXPECT_EQ(dialog->savedPlayerNames(), expected);
    for (int box = 0; box < 2; ++box) {
        QStringList items;
        for (int i = 0; i < combo(box)->count(); ++i)
            items << combo(box)->itemText(i);
        EXPECT_EQ(items, expected) << "box " << box;
        EXPECT_TRUE(combo(box)->currentText().isEmpty());
    }
}

TEST_F(PlayersDialogTest, SkipsASlotThatWasNeverWritten)
{
    settings::RecordFile file = settings::RecordFile::open(config());
    file.write(21, ConfigRecord::make("Saved Player Name", "Cy")); // 18 to 20 hold zero bytes
    ASSERT_TRUE(file.save());
    open();
    EXPECT_EQ(dialog->savedPlayerNames(), QStringList{"Cy"});
    EXPECT_TRUE(control<QLineEdit>("WaitTimer")->text().isEmpty());
}

TEST_F(PlayersDialogTest, TwoPlayersAndBackPlaysTheComputerAgain)
{
    open();
    const int fullWidth = dialog->width();
    click("Option1(1)");
    EXPECT_FALSE(combo(1)->isHidden());
    EXPECT_LT(dialog->width(), fullWidth);
    type(1, "Bo");
    click("Option1(0)");
    EXPECT_TRUE(combo(1)->isHidden());
    EXPECT_EQ(dialog->width(), fullWidth);
    click("Command1");
    EXPECT_EQ(chosen().player2Name, "Computer");
    EXPECT_FALSE(chosen().twoPlayers);
    EXPECT_EQ(nameRecords()[1], "");
}

// ---------------------------------------------------------------------------------------------
// Wait time

struct WaitCase {
    const char* behaviour;
    const char* locale; // the player's language and country
    QString typed;
    std::optional<std::string> stored; // nothing: refused, the dialog stays open
    float used;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.behaviour; }

class PlayersDialogWait : public PlayersDialogTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(PlayersDialogWait, IsStoredAsItsNumberAndClampedForUse)
{
    const WaitCase& c = GetParam();
    seed({}, "7");
    open().setLocale(QLocale(QString::fromLatin1(c.locale)));
    typeWait(c.typed);
    click("Command1");
    EXPECT_EQ(record(18).keyText(), "Wait Window Timer value");
    EXPECT_EQ(record(18).valueText(), c.stored.value_or("7")) << "a refused text stores nothing";
    EXPECT_EQ(dialog->isVisible(), !c.stored);
    auto* note = control<QLabel>("lblWaitNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isVisible(), !c.stored);
    if (c.stored) {
        EXPECT_FLOAT_EQ(chosen().waitWindowTime, c.used);
        return;
    }
    EXPECT_FALSE(dialog->choice().confirmed);
    const QString half = QStringLiteral("0") + QLocale(QString::fromLatin1(c.locale)).decimalPoint() + "5";
    EXPECT_EQ(note->text(), "Seconds as a number, such as " + half);
    EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>("WaitTimer"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersDialogWait,
    ::testing::Values(WaitCase{"TwoAndAHalf", "C", "2.5", "2.5", 2.5f},
                      WaitCase{"DecimalCommaInGerman", "de_DE", "0,5", "0.5", 0.5f},
                      WaitCase{"DecimalCommaInFrench", "fr_FR", "0,5", "0.5", 0.5f},
                      WaitCase{"PointInGerman", "de_DE", "0.5", "0.5", 0.5f},
                      WaitCase{"PointInEnglish", "en_US", "0.5", "0.5", 0.5f},
                      WaitCase{"LettersAreRefused", "en_US", "abc", std::nullopt, 0},
                      WaitCase{"LettersAreRefusedInGerman", "de_DE", "abc", std::nullopt, 0},
                      WaitCase{"EmptyIsNoWait", "fr_FR", "", "0", 0},
                      WaitCase{"LeadingNumberOnly", "C", " 3 sec", "3", 3},
                      WaitCase{"NegativeIsUsedAsZero", "C", "-5", "-5", 0},
                      WaitCase{"LongerThanTheTimerIsUsedAsItsLongest", "de_DE", "9999", "9999", 65.535f},
                      WaitCase{"HugeIsUsedAsTheTimersLongest", "C", "1000000000", "1000000000", 65.535f},
                      // The file's numbers have no exponent: 1e9 reads as the 1 it begins with.
                      WaitCase{"ExponentIsNoPartOfTheNumber", "C", "1e9", "1", 1}),
    [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(PlayersDialogTest, ARefusedWaitIsStoredOnceANumberIsTyped)
{
    seed({}, "7");
    open();
    typeWait("abc");
    click("Command1");
    ASSERT_NE(control<QLabel>("lblWaitNote"), nullptr);
    ASSERT_TRUE(control<QLabel>("lblWaitNote")->isVisible());
    typeWait("4");
    EXPECT_FALSE(control<QLabel>("lblWaitNote")->isVisible()) << "the note goes with the next edit";
    click("Command1");
    EXPECT_EQ(record(18).valueText(), "4");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PlayersDialogTest, ShowsTheStoredWaitTime)
{
    seed({}, "4.5");
    open();
    EXPECT_EQ(control<QLineEdit>("WaitTimer")->text(), "4.5");
}

// ---------------------------------------------------------------------------------------------
// Choices that take effect at once, and the frame

TEST_F(PlayersDialogTest, DifficultyAndWatchModeTakeEffectAtOnce)
{
    open();
    const struct {
        const char* option;
        Level level;
    } levels[] = {{"Option1(2)", Level::Low},
                  {"Option1(3)", Level::Medium},
                  {"Option1(5)", Level::Expert},
                  {"Option1(4)", Level::High}};
    for (const auto& level : levels) {
        click(level.option);
        EXPECT_EQ(chosen().level, level.level) << level.option;
    }
    click("Option2");
    EXPECT_TRUE(chosen().watchComputer);
    click("Option3");
    EXPECT_FALSE(chosen().watchComputer);
}

TEST_F(PlayersDialogTest, TheExpertOptionSitsBelowTheThreeLevelsInALongerFrame)
{
    open();
    const QRadioButton* expert = control<QRadioButton>("Option1(5)");
    ASSERT_NE(expert, nullptr);
    EXPECT_EQ(expert->text(), "Computer plans ahead (Expert)");
    EXPECT_EQ(expert->parentWidget()->objectName(), "Frame1(1)");
    EXPECT_FALSE(expert->isChecked());
    // 15 twips to the pixel: 105, 1845, 2265, 465 inside the frame, which grows to 2535 twips.
    EXPECT_EQ(expert->geometry(), QRect(7, 123, 151, 31));
    EXPECT_EQ(control<QWidget>("Frame1(1)")->height(), 169);
    EXPECT_EQ(control<QWidget>("Frame2")->y(), 179);
    EXPECT_EQ(dialog->height(), 277);
    // The three levels keep their words and places.
    EXPECT_EQ(control<QRadioButton>("Option1(4)")->text(), "Computer always finds available matches");
    EXPECT_EQ(control<QRadioButton>("Option1(3)")->geometry(), QRect(7, 89, 151, 31));
}

TEST_F(PlayersDialogTest, AtARunsFirstStartItOpensOnTheComputerThatAlwaysFindsMatchesInTheWindow)
{
    open();
    EXPECT_TRUE(control<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option1(4)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(chosen().level, Level::High);
    EXPECT_FALSE(chosen().watchComputer);
}

// After a game, the dialog shows the level and the announcing the game holds, and OK without a
// click plays exactly those.
TEST_F(PlayersDialogTest, OpensShowingTheLevelAndAnnouncingTheGameWillPlay)
{
    const struct {
        Level level;
        bool watch;
        const char* levelButton;
        const char* watchButton;
    } cases[] = {
        {Level::High, false, "Option1(4)", "Option3"}, {Level::Medium, true, "Option1(3)", "Option2"},
        {Level::Low, false, "Option1(2)", "Option3"},  {Level::Expert, true, "Option1(5)", "Option2"},
        {Level::High, true, "Option1(4)", "Option2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelButton);
        SCOPED_TRACE(c.watchButton);
        game.setLevel(c.level);
        game.setWatchComputer(c.watch);
        open();
        for (const char* level : {"Option1(2)", "Option1(3)", "Option1(4)", "Option1(5)"})
            EXPECT_EQ(control<QRadioButton>(level)->isChecked(), std::string(level) == c.levelButton) << level;
        EXPECT_TRUE(control<QRadioButton>(c.watchButton)->isChecked());
        EXPECT_TRUE(control<QRadioButton>("Option1(0)")->isChecked());
        click("Command1");
        EXPECT_EQ(chosen().level, c.level);
        EXPECT_EQ(chosen().watchComputer, c.watch);
    }
}

TEST_F(PlayersDialogTest, ClosingByTheFrameWritesNothing)
{
    seed({"Ann"}, "2");
    const std::string before = bytes();
    game.setPlayerNames("Old", "Computer");
    game.setTwoPlayers(false);
    open();
    click("Option1(3)");
    click("Option2");
    click("Option1(1)");
    type(0, "Zed");
    typeWait("9");
    dialog->close();

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(chosen().player1Name, "Old");
    EXPECT_EQ(chosen().player2Name, "Computer");
    EXPECT_FALSE(chosen().twoPlayers);
    EXPECT_EQ(chosen().level, Level::Medium);
    EXPECT_TRUE(chosen().watchComputer);
}

// ---------------------------------------------------------------------------------------------
// Typed text

TEST_F(PlayersDialogTest, NameBoxRefusesCharactersTheFileCannotHold)
{
    open();
    // ë and € are in the file's set, Ж is not; a control character is no part of a name.
    for (const QString& key : {QStringLiteral("Z"), QStringLiteral("o"), QStringLiteral("\u00eb"),
                               QStringLiteral("\u0416"), QStringLiteral("\u20ac"), QStringLiteral("\u0007")})
        QTest::sendKeyEvent(QTest::Click, combo(0)->lineEdit(), Qt::Key_unknown, key, Qt::NoModifier);
    combo(0)->lineEdit()->insert(QStringLiteral("a\u0001b"));
    EXPECT_EQ(combo(0)->currentText(), QString::fromUtf8("Zo\u00eb\u20ac"));
    click("Command1");
    EXPECT_EQ(chosen().player1Name, "Zo\u00eb\u20ac");
    EXPECT_EQ(record(19).value.substr(0, 4), "Zo\xeb\x80");
}

// Typed a key at a time: what the box shows, the note beside it, and the name the game plays with.
struct LetterCase {
    const char* behaviour;
    QString typed;
    QString shown;
    QString note; // empty: no note
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.behaviour; }

class PlayersDialogLetters : public PlayersDialogTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(PlayersDialogLetters, AreKeptOrRefusedAsTheyAreTyped)
{
    const LetterCase& c = GetParam();
    seed({});
    open();
    for (const QChar letter : c.typed)
        QTest::sendKeyEvent(QTest::Click, combo(0)->lineEdit(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
    EXPECT_EQ(combo(0)->currentText(), c.shown);
    auto* note = control<QLabel>("lblNameNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isVisible(), !c.note.isEmpty());
    if (!c.note.isEmpty()) {
        EXPECT_EQ(note->text(), c.note);
    }
    click("Command1");
    EXPECT_EQ(QString::fromStdString(chosen().player1Name), c.shown) << "the game plays with what was shown";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayersDialogLetters,
    ::testing::Values(LetterCase{"AcuteAccentIsKept", QString::fromUtf8("Ren\u00e9"), QString::fromUtf8("Ren\u00e9"), {}},
                      LetterCase{"SharpSIsKept", QString::fromUtf8("Wei\u00df"), QString::fromUtf8("Wei\u00df"), {}},
                      LetterCase{"BreveGIsRefusedWithANote", QString::fromUtf8("Do\u011fan"), "Doan",
                                 QString::fromUtf8("\u011f cannot be kept in the settings file")},
                      LetterCase{"StrokedLIsRefusedWithANote", QString::fromUtf8("Micha\u0142"), "Micha",
                                 QString::fromUtf8("\u0142 cannot be kept in the settings file")},
                      LetterCase{"NinthLetterDoesNotGoIn", "Abcdefghi", "Abcdefgh", {}}),
    [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(PlayersDialogTest, TheNoteStaysAndNamesTheLatestRefusedLetter)
{
    open();
    click("Option1(1)");
    for (const char* letter : {"\u011f", "a", "\u0142", "b"})
        QTest::sendKeyEvent(QTest::Click, combo(1)->lineEdit(), Qt::Key_unknown, QString::fromUtf8(letter),
                            Qt::NoModifier);
    EXPECT_EQ(combo(1)->currentText(), "ab");
    ASSERT_NE(control<QLabel>("lblNameNote"), nullptr);
    EXPECT_TRUE(control<QLabel>("lblNameNote")->isVisible());
    EXPECT_EQ(control<QLabel>("lblNameNote")->text(), QString::fromUtf8("\u0142 cannot be kept in the settings file"));
}

TEST_F(PlayersDialogTest, APastedNameOfAnyLengthIsCutToEight)
{
    open();
    QApplication::clipboard()->setText(QString(100000, u'x'));
    combo(0)->lineEdit()->setFocus();
    QTest::keyClick(combo(0)->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(combo(0)->currentText().isEmpty());
    click("Command1");
    EXPECT_EQ(chosen().player1Name, "xxxxxxxx");
    EXPECT_EQ(record(19).valueText(), "xxxxxxxx");
}

// Typed with real key presses into the active dialog, as a person types: the keys go wherever
// the window system sends them, to the name box or to a completion list shown under it.
enum class Leave { ByReturn, ByTab, PickingTheSuggestion };

struct TypedNameCase {
    const char* behaviour;
    Names stored;
    QString typed;
    bool suggested; // a list of remembered names shows under the box
    Leave leave;
    std::string player1;
    Names recordsAfter;
};

void PrintTo(const TypedNameCase& c, std::ostream* os) { *os << c.behaviour; }

class PlayersDialogTyping : public PlayersDialogTest, public ::testing::WithParamInterface<TypedNameCase> {};

TEST_P(PlayersDialogTyping, PlaysWithExactlyWhatWasTyped)
{
    const TypedNameCase& c = GetParam();
    seed(c.stored);
    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWindow* window = dialog->windowHandle();
    ASSERT_EQ(QApplication::focusWidget(), combo(0));
    for (const QChar letter : c.typed)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    EXPECT_EQ(combo(0)->completer()->popup()->isVisible(), c.suggested);
    switch (c.leave) {
    case Leave::ByReturn:
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << "one Return closes the dialog";
        break;
    case Leave::ByTab:
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), combo(0)) << "the focus has left the name box";
        EXPECT_EQ(combo(0)->currentText().toStdString(), c.typed.toStdString());
        click("Command1");
        break;
    case Leave::PickingTheSuggestion:
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << "the Return that picks stays in the dialog";
        QTest::keyClick(window, Qt::Key_Return);
        break;
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(chosen().player1Name, c.player1);
    EXPECT_EQ(nameRecords(), c.recordsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayersDialogTyping,
                         ::testing::Values(TypedNameCase{"LowerCaseOfAKnownNameLeavingTheBox",
                                                         {"Ann", "Bob"},
                                                         "ann",
                                                         false,
                                                         Leave::ByTab,
                                                         "ann",
                                                         {"Ann", "Bob", "ann", "", ""}},
                                           TypedNameCase{"MixedCaseOfAKnownNameWithReturn",
                                                         {"Ann", "Bob"},
                                                         "bOB",
                                                         false,
                                                         Leave::ByReturn,
                                                         "bOB",
                                                         {"Ann", "Bob", "bOB", "", ""}},
                                           TypedNameCase{"TheStartOfALongerNameWithReturn",
                                                         {"Annabel"},
                                                         "Ann",
                                                         true,
                                                         Leave::ByReturn,
                                                         "Ann",
                                                         {"Annabel", "Ann", "", "", ""}},
                                           TypedNameCase{"TheStartOfALongerNameLeavingTheBox",
                                                         {"Annabel"},
                                                         "Ann",
                                                         true,
                                                         Leave::ByTab,
                                                         "Ann",
                                                         {"Annabel", "Ann", "", "", ""}},
                                           TypedNameCase{"ASuggestionPickedFromTheList",
                                                         {"Annabel"},
                                                         "Ann",
                                                         true,
                                                         Leave::PickingTheSuggestion,
                                                         "Annabel",
                                                         {"Annabel", "", "", "", ""}},
                                           TypedNameCase{"AKnownNameExactlyWithReturn",
                                                         {"Ann", "Bob"},
                                                         "Bob",
                                                         true,
                                                         Leave::ByReturn,
                                                         "Bob",
                                                         {"Ann", "Bob", "", "", ""}}),
                         [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(PlayersDialogTest, EveryCaptionFitsItsControl)
{
    open();
    EXPECT_EQ(captionsThatDoNotFit(*dialog), QStringList());
    click("Option1(1)");
    EXPECT_EQ(captionsThatDoNotFit(*dialog), QStringList());
}

// A player who picks a level and then opens the help finds that level described there.
TEST_F(PlayersDialogTest, TheHelpDescribesEveryLevelTheDialogOffers)
{
    const auto help = ChmArchive::open(std::string(AVIX_PROGRAM_DIR) + "/avix.chm");
    ASSERT_NE(help, nullptr);
    const std::optional<std::string> page = help->read("/computer.html");
    ASSERT_TRUE(page.has_value());
    const QString text = QString::fromUtf8(page->data(), static_cast<int>(page->size())).simplified();
    open();
    for (const char* level : {"Option1(4)", "Option1(3)", "Option1(2)", "Option1(5)"}) {
        const QString caption = control<QRadioButton>(level)->text();
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString() << " is not described in the help";
    }
}

} // namespace
} // namespace avix
