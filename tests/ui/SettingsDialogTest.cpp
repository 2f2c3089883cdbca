// The settings dialog: what it shows of avix.cfg, the live sample, and what Save and Cancel write.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "game/Game.h"
#include "settings/Appearance.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/FakeScheduler.h"
#include "support/FakeGameView.h"
#include "support/ScriptedRandom.h"
#include "support/AccessibleTree.h"
#include "support/TempFolder.h"
#include "ui/CaptionFit.h"
#include "ui/SampleBoard.h"
#include "ui/SettingsDialog.h"

namespace avix {
namespace {

using settings::ConfigRecord;

struct Rec {
    int n;
    std::string key, value;
};
using Records = std::vector<Rec>;
void PrintTo(const Rec& r, std::ostream* os) { *os << r.n << ": " << r.key << " = " << r.value; }

// A file as a player's game leaves it: every field the dialog reads, in range.
const Records kFullFile{{1, "piece_red", "True"}, {2, "CustomGridLines", "7"},
                        {3, "Player1Text", "3"},  {4, "Player1BackGrnd", "4"},
                        {5, "Player2Text", "5"},  {6, "Player2BackGrnd", "6"},
                        {7, "Mouse", "False"},    {18, "Wait Window Timer value", "2"}};

QColor fromValue(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
QColor palette(int index) { return fromValue(settings::paletteColour(index)); }
QColor activeTitle() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }

class SettingsDialogTest : public ::testing::Test {
protected:
    SettingsDialogTest()
    {
        // The pictures the build makes, in a program folder of the test's own.
        for (const auto& entry : std::filesystem::directory_iterator(AVIX_PROGRAM_DIR))
            if (entry.path().extension() == ".ico")
                std::filesystem::copy_file(entry.path(), folder.file(entry.path().filename().string()));
    }

    void seed(const Records& records)
    {
        settings::RecordFile file = settings::RecordFile::open(config());
        for (const Rec& r : records)
            file.write(r.n, ConfigRecord::make(r.key, r.value));
        ASSERT_TRUE(file.save());
    }

    SettingsDialog& open()
    {
        dialog = std::make_unique<SettingsDialog>(store, QString::fromStdString(folder.path()), nullptr);
        dialog->show();
        return *dialog;
    }

    template <typename T = QWidget>
    T* control(const QString& name)
    {
        return dialog->findChild<T*>(name);
    }
    QScrollBar* bar(const char* name) { return control<QScrollBar>(QString::fromLatin1(name)); }
    void click(const QString& name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    void typeWait(const QString& text)
    {
        auto* box = control<QLineEdit>("WaitTimer");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    bool showsChanged()
    {
        return control<QPushButton>("cmdSave")->text() == "&Save" && !control("cmdCancel")->isHidden();
    }
    bool showsUnchanged()
    {
        return control<QPushButton>("cmdSave")->text() == "&OK" && control("cmdCancel")->isHidden();
    }

    std::string config() const { return folder.file("avix.cfg"); }
    ConfigRecord record(int n) const { return settings::RecordFile::open(config()).read(n); }
    std::string bytes() const
    {
        std::ifstream in(config(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::TempFolder folder;
    settings::SettingsStore store{folder.path(), [](const std::string&) {}};
    test::FakeGameView view;
    test::ScriptedRandom random;
    test::FakeClock clock;
    test::FakeScheduler scheduler;
    Game game{view, random, clock, scheduler};
    std::unique_ptr<SettingsDialog> dialog;

    // The game after it took the wait time the dialog saved, as the main window has it do.
    const GameState& chosen()
    {
        if (dialog->savedWaitTime())
            game.setWaitWindowTime(*dialog->savedWaitTime());
        return game.state();
    }
};

// ---------------------------------------------------------------------------------------------
// Opening, and OK without edits

TEST_F(SettingsDialogTest, OpensAFullFileUnchangedShowingItsChoices)
{
    seed(kFullFile);
    open();
    EXPECT_TRUE(showsUnchanged());
    EXPECT_TRUE(control<QRadioButton>("Option1(2)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optGridTitle(1)")->isChecked());
    EXPECT_EQ(bar("hscrGridColour")->value(), 7);
    EXPECT_EQ((std::vector<int>{bar("HScrP1Line")->value(), bar("HScrP1Back")->value(), bar("HScrP2Line")->value(),
                                bar("HScrP2Back")->value()}),
              (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(control<QLineEdit>("WaitTimer")->text(), "2" + QString(24, u' '));
    EXPECT_TRUE(dialog->sample().pieceSPath().endsWith("red_s2.ico"));
    EXPECT_EQ(dialog->sample().gridColour(), palette(7));
    EXPECT_EQ(dialog->sample().player1LineColour(), palette(4));
    EXPECT_EQ(dialog->sample().player2LineColour(), palette(6));
    const QPalette p1 = control<QLabel>("lblPlayer1_Score")->palette();
    EXPECT_EQ(p1.color(QPalette::WindowText), palette(3));
    EXPECT_EQ(p1.color(QPalette::Window), palette(4));
}

class SettingsDialogOk : public SettingsDialogTest, public ::testing::WithParamInterface<Records> {};

// "2" and its 24 spaces, the "True" beside "ActiveTitle": every byte comes back as it was.
TEST_P(SettingsDialogOk, RewritesAFileWithTheBytesItHad)
{
    seed(GetParam());
    const std::string before = bytes();
    open();
    click("cmdSave");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(bytes(), before);
    EXPECT_FLOAT_EQ(chosen().waitWindowTime, 2);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsDialogOk,
                         ::testing::Values(kFullFile, Records{{1, "piece_gray", "True"},
                                                              {2, "ActiveTitle", "True"},
                                                              {3, "Player1Text", "15"},
                                                              {4, "Player1BackGrnd", "0"},
                                                              {5, "Player2Text", "12"},
                                                              {6, "Player2BackGrnd", "9"},
                                                              {18, "Wait Window Timer value", "2 seconds"}}),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "EveryRecord" : "AWaitTimeWithAWordAfterIt");
                         });

TEST_F(SettingsDialogTest, OkOnAnEmptyFileWritesTheEmptyChoices)
{
    open();
    EXPECT_TRUE(showsUnchanged());
    EXPECT_TRUE(control<QRadioButton>("optGridTitle(1)")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("WaitTimer")->text().isEmpty());
    click("cmdSave");

    EXPECT_EQ(bytes().size(), 18u * settings::kRecordSize);
    EXPECT_EQ(record(1).key, std::string(80, '\0'));
    EXPECT_EQ(record(1).valueText(), "True");
    const Records expected{{2, "CustomGridLines", "0"}, {3, "Player1Text", "0"},
                           {4, "Player1BackGrnd", "0"}, {5, "Player2Text", "0"},
                           {6, "Player2BackGrnd", "0"}, {18, "Wait Window Timer value", ""}};
    for (const Rec& r : expected)
        EXPECT_EQ(record(r.n), ConfigRecord::make(r.key, r.value)) << "record " << r.n;
    EXPECT_EQ(record(8), ConfigRecord(std::string(80, '\0'), std::string(25, '\0'))); // a gap stays a gap
    EXPECT_EQ(chosen().waitWindowTime, 0);
}

// ---------------------------------------------------------------------------------------------
// Edits

TEST_F(SettingsDialogTest, CancelAfterEditsWritesNothing)
{
    seed(kFullFile);
    const std::string before = bytes();
    game.setWaitWindowTime(3);
    open();
    click("Option1(5)");
    bar("HScrP2Line")->setValue(11);
    typeWait("9");
    ASSERT_TRUE(showsChanged());
    click("cmdCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(bytes(), before);
    EXPECT_FLOAT_EQ(chosen().waitWindowTime, 3);
}

TEST_F(SettingsDialogTest, SavesEditsAsChosen)
{
    seed(kFullFile);
    open();
    click("Option1(4)");
    click("optGridTitle(0)");
    bar("HScrP1Line")->setValue(12);
    bar("HScrP1Back")->setValue(1);
    bar("HScrP2Line")->setValue(0);
    bar("HScrP2Back")->setValue(15);
    typeWait("2.5");
    click("cmdSave");

    const Records expected{{1, "piece_grey", "True"}, {2, "ActiveTitle", "True"},
                           {3, "Player1Text", "12"},  {4, "Player1BackGrnd", "1"},
                           {5, "Player2Text", "0"},   {6, "Player2BackGrnd", "15"},
                           {7, "Mouse", "False"},     {18, "Wait Window Timer value", "2.5"}};
    for (const Rec& r : expected)
        EXPECT_EQ(record(r.n), ConfigRecord::make(r.key, r.value)) << "record " << r.n;
    EXPECT_FLOAT_EQ(chosen().waitWindowTime, 2.5);
}

// Return pressed as a person presses it, into the active dialog after a change, with the focus
// on each kind of control: it saves, unless the focus is on Cancel itself.
TEST_F(SettingsDialogTest, ReturnSavesWhereverTheFocusIsExceptOnCancel)
{
    for (const char* focus : {"WaitTimer", "Option1(3)", "HScrP1Back", "optGridTitle(0)", "cmdSave", "cmdCancel"}) {
        seed(kFullFile);
        const std::string before = bytes();
        open();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        typeWait("7");
        ASSERT_TRUE(showsChanged());
        control(QString::fromLatin1(focus))->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control(QString::fromLatin1(focus))) << focus;
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);

        const bool onCancel = std::string(focus) == "cmdCancel";
        EXPECT_EQ(dialog->result(), onCancel ? QDialog::Rejected : QDialog::Accepted) << focus;
        EXPECT_FALSE(dialog->isVisible()) << focus;
        if (onCancel)
            EXPECT_EQ(bytes(), before) << focus;
        else
            EXPECT_EQ(record(18).valueText(), "7") << focus;
        dialog.reset();
    }
}

struct WaitCase {
    const char* behaviour;
    const char* locale; // the player's language and country
    QString typed;
    std::optional<std::string> stored; // nothing: refused, the record stays as it was
    float used;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.behaviour; }

class SettingsDialogWait : public SettingsDialogTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SettingsDialogWait, IsStoredAsTypedWithThePointAndClampedForUse)
{
    const WaitCase& c = GetParam();
    seed({{18, "Wait Window Timer value", "7"}});
    open().setLocale(QLocale(QString::fromLatin1(c.locale)));
    typeWait(c.typed);
    click("cmdSave");
    EXPECT_EQ(record(18).value, ConfigRecord::make("", c.stored.value_or("7")).value);
    EXPECT_EQ(dialog->isVisible(), !c.stored);
    ASSERT_NE(control("lblWaitNote"), nullptr);
    EXPECT_EQ(control("lblWaitNote")->isVisible(), !c.stored);
    if (c.stored)
        EXPECT_FLOAT_EQ(chosen().waitWindowTime, c.used);
    else
        EXPECT_FALSE(dialog->savedWaitTime());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDialogWait,
    ::testing::Values(WaitCase{"DecimalCommaInGerman", "de_DE", "0,5", "0.5", 0.5f},
                      WaitCase{"DecimalCommaInFrench", "fr_FR", "0,5", "0.5", 0.5f},
                      WaitCase{"PointInFrench", "fr_FR", "0.5", "0.5", 0.5f},
                      WaitCase{"PointInEnglish", "en_US", "0.5", "0.5", 0.5f},
                      WaitCase{"LettersAreRefused", "en_US", "abc", std::nullopt, 0},
                      WaitCase{"EmptyIsNoWait", "de_DE", "", "", 0},
                      WaitCase{"LettersAfterANumberAreKept", "de_DE", "2,5 s", "2.5 s", 2.5f},
                      WaitCase{"NegativeIsUsedAsZero", "C", "-5", "-5", 0},
                      WaitCase{"LongerThanTheTimerIsUsedAsItsLongest", "fr_FR", "9999", "9999", 65.535f},
                      WaitCase{"HugeIsUsedAsTheTimersLongest", "C", "1000000000", "1000000000", 65.535f},
                      WaitCase{"LongTextIsCutTo25", "C", "1234567890123456789012345678",
                               "1234567890123456789012345", 65.535f}),
    [](const auto& info) { return std::string(info.param.behaviour); });

TEST_F(SettingsDialogTest, FirstChangeOfAnyKindShowsSaveAndCancel)
{
    seed(kFullFile);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"piece set", [this] { click("Option1(0)"); }},
        {"grid option", [this] { click("optGridTitle(0)"); }},
        {"grid scroll bar", [this] { bar("hscrGridColour")->setValue(2); }},
        {"player 1 scroll bar", [this] { bar("HScrP1Line")->setValue(9); }},
        {"player 2 scroll bar", [this] { bar("HScrP2Back")->setValue(9); }},
        {"wait time", [this] { QTest::keyClicks(control<QLineEdit>("WaitTimer"), "1"); }},
    };
    for (const auto& [what, change] : changes) {
        open();
        ASSERT_TRUE(showsUnchanged()) << what;
        change();
        EXPECT_TRUE(showsChanged()) << what;
        EXPECT_TRUE(dialog->changed()) << what;
    }
}

TEST_F(SettingsDialogTest, DraggingTheGridScrollBarLeavesTheActiveTitleColour)
{
    seed({{2, "ActiveTitle", "True"}});
    open();
    ASSERT_TRUE(control<QRadioButton>("optGridTitle(0)")->isChecked());
    EXPECT_EQ(dialog->sample().gridColour(), activeTitle());

    QScrollBar* grid = bar("hscrGridColour");
    grid->setSliderDown(true);
    grid->setSliderPosition(12);
    grid->setSliderDown(false);

    EXPECT_TRUE(control<QRadioButton>("optGridTitle(1)")->isChecked());
    EXPECT_EQ(dialog->sample().gridColour(), palette(12));
    click("cmdSave");
    EXPECT_EQ(record(2), ConfigRecord::make("CustomGridLines", "12"));
}

TEST_F(SettingsDialogTest, EachSetShowsItsOwnPicturesAndSavesItsKey)
{
    const struct {
        const char* option;
        const char* sFile;
        const char* key;
    } sets[] = {{"Option1(0)", "map_s2.ico", "piece_map"},   {"Option1(1)", "pur_s2.ico", "piece_pur"},
                {"Option1(2)", "red_s2.ico", "piece_red"},   {"Option1(3)", "gray_s2.ico", "piece_gray"},
                {"Option1(4)", "grey_s2.ico", "piece_grey"}, {"Option1(5)", "green_s2.ico", "piece_green"}};
    for (const auto& set : sets) {
        open();
        click(set.option);
        EXPECT_TRUE(dialog->sample().pieceSPath().endsWith(set.sFile)) << set.option;
        click("cmdSave");
        EXPECT_TRUE(record(1).keyIs(set.key)) << set.option;
    }
}

// ---------------------------------------------------------------------------------------------
// A hand-edited file and a folder without pictures

TEST_F(SettingsDialogTest, ColoursOutsideThePaletteStandAtTheNearestEnd)
{
    seed({{2, "CustomGridLines", "99999999999"},
          {3, "Player1Text", "20"},
          {4, "Player1BackGrnd", "-3"},
          {5, "Player2Text", "nine"}});
    open();
    EXPECT_EQ(bar("hscrGridColour")->value(), 15);
    EXPECT_EQ(bar("HScrP1Line")->value(), 15);
    EXPECT_EQ(bar("HScrP1Back")->value(), 0);
    EXPECT_EQ(bar("HScrP2Line")->value(), 0);
    click("cmdSave");
    EXPECT_EQ(record(2).valueText(), "15");
    EXPECT_EQ(record(3).valueText(), "15");
    EXPECT_EQ(record(4).valueText(), "0");
}

TEST_F(SettingsDialogTest, MissingPicturesShowEmpty)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::remove(entry.path());
    seed({{1, "piece_map", "True"}});
    open();
    const QLabel* row = control<QLabel>("Picture1");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->pixmap().isNull());
    EXPECT_TRUE(SampleBoard::piecePicture(QString::fromStdString(folder.file("map_s2.ico")), 1).isNull());
}

TEST_F(SettingsDialogTest, ShowsThePiecePicturesOfTheFolder)
{
    open();
    for (int p = 1; p <= 12; ++p)
        EXPECT_FALSE(control<QLabel>(QStringLiteral("Picture%1").arg(p))->pixmap().isNull()) << p;
}

TEST_F(SettingsDialogTest, EveryCaptionFitsItsControl)
{
    open();
    EXPECT_EQ(captionsThatDoNotFit(*dialog), QStringList());
}

// ---------------------------------------------------------------------------------------------
// The keyboard and screen readers

class SettingsDialogKeys : public SettingsDialogTest {
protected:
    void openActive()
    {
        open();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // A key as a person presses it: to whatever has the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Tab, as often as it takes (at most once round the dialog), until `name` has the keyboard.
    void tabTo(const char* name)
    {
        QWidget* target = control(QString::fromLatin1(name));
        for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << name;
    }
    // The arrow at the right end of a scroll bar, clicked `times` times.
    void clickRightArrow(const char* name, int times)
    {
        QScrollBar* scroll = bar(name);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(scroll->width() - 3, scroll->height() / 2));
    }
    void clickLeftArrow(const char* name, int times)
    {
        QScrollBar* scroll = bar(name);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(2, scroll->height() / 2));
    }
    QAccessibleInterface* about(const char* name)
    {
        return QAccessible::queryAccessibleInterface(control(QString::fromLatin1(name)));
    }
};

// The same changes, once with the keys alone and once with the mouse, leave the same file.
TEST_F(SettingsDialogKeys, KeysAloneSaveWhatTheMouseSaves)
{
    seed(kFullFile);
    ASSERT_NO_FATAL_FAILURE(openActive());
    ASSERT_EQ(QApplication::focusWidget(), control("Option1(2)")); // the chosen set, Red
    press(Qt::Key_Right);                                          // Gray 1
    tabTo("hscrGridColour");
    press(Qt::Key_End);      // 15
    press(Qt::Key_PageDown); // 11
    press(Qt::Key_Left);     // 10
    tabTo("HScrP1Line");
    press(Qt::Key_Home);   // 0
    press(Qt::Key_PageUp); // 4
    tabTo("HScrP1Back");
    press(Qt::Key_Right, {}, 2); // 6
    tabTo("HScrP2Line");
    press(Qt::Key_Up); // 6
    tabTo("HScrP2Back");
    press(Qt::Key_Down, {}, 3); // 3
    tabTo("WaitTimer");
    EXPECT_EQ(control<QLineEdit>("WaitTimer")->selectedText(), "2"); // the number, not its padding
    QTest::keyClicks(QApplication::focusWidget(), "1.5");
    press(Qt::Key_Return);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const std::string byKeys = bytes();
    dialog.reset();

    const Records expected{{1, "piece_gray", "True"}, {2, "CustomGridLines", "10"},
                           {3, "Player1Text", "4"},   {4, "Player1BackGrnd", "6"},
                           {5, "Player2Text", "6"},   {6, "Player2BackGrnd", "3"},
                           {7, "Mouse", "False"},     {18, "Wait Window Timer value", "1.5"}};
    for (const Rec& r : expected)
        EXPECT_EQ(record(r.n), ConfigRecord::make(r.key, r.value)) << "record " << r.n;

    seed(kFullFile);
    open();
    click("Option1(3)");
    clickRightArrow("hscrGridColour", 3);
    clickRightArrow("HScrP1Line", 1);
    clickRightArrow("HScrP1Back", 2);
    clickRightArrow("HScrP2Line", 1);
    clickLeftArrow("HScrP2Back", 3);
    typeWait("1.5");
    click("cmdSave");
    EXPECT_EQ(bytes(), byKeys);
}

TEST_F(SettingsDialogKeys, ColourControlsAreSlidersReadInWords)
{
    seed(kFullFile);
    open();
    const struct {
        const char* bar;
        QString name;
    } cases[] = {{"hscrGridColour", "Grid colour: light grey, 8 of 16"},
                 {"HScrP1Line", "Player 1 name text colour: dark cyan, 4 of 16"},
                 {"HScrP1Back", "Player 1 score line and background colour: dark red, 5 of 16"},
                 {"HScrP2Line", "Player 2 name text colour: dark magenta, 6 of 16"},
                 {"HScrP2Back", "Player 2 score line and background colour: dark yellow, 7 of 16"}};
    for (const auto& c : cases) {
        QAccessibleInterface* slider = about(c.bar);
        EXPECT_EQ(slider->role(), QAccessible::Slider) << c.bar;
        EXPECT_EQ(slider->text(QAccessible::Name), c.name) << c.bar;
        ASSERT_NE(slider->valueInterface(), nullptr) << c.bar;
        EXPECT_EQ(slider->valueInterface()->maximumValue().toInt(), 16) << c.bar;
        EXPECT_TRUE(slider->state().focusable) << c.bar;
    }
    bar("hscrGridColour")->setValue(1);
    EXPECT_EQ(about("hscrGridColour")->text(QAccessible::Value), "dark blue, 2 of 16");
    EXPECT_EQ(about("hscrGridColour")->valueInterface()->currentValue().toInt(), 2);
}

TEST_F(SettingsDialogKeys, PieceSetsAreRadioItemsNamedForTheirSetAndTheChosenOneHasTheKeyboard)
{
    seed({{1, "piece_green", "True"}});
    ASSERT_NO_FATAL_FAILURE(openActive());
    EXPECT_EQ(QApplication::focusWidget(), control("Option1(5)"));
    const char* names[] = {"Maple pieces",  "Purple pieces", "Red pieces",
                           "Gray 1 pieces", "Gray 2 pieces", "Green pieces"};
    for (int i = 0; i < 6; ++i) {
        const QByteArray option = QStringLiteral("Option1(%1)").arg(i).toLatin1();
        EXPECT_EQ(about(option.constData())->role(), QAccessible::RadioButton) << i;
        EXPECT_EQ(about(option.constData())->text(QAccessible::Name), names[i]) << i;
        EXPECT_EQ(about(option.constData())->state().checked, i == 5) << i;
    }
}

TEST_F(SettingsDialogKeys, ScreenReadersFindNoHiddenOrUnnamedControlAndTheWaitWithoutItsPadding)
{
    seed(kFullFile);
    open();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(dialog.get());
    EXPECT_EQ(test::hiddenOrUnnamed(root).join(", ").toStdString(), "");
    for (int p = 1; p <= 12; ++p)
        EXPECT_LT(
            root->indexOfChild(QAccessible::queryAccessibleInterface(control(QStringLiteral("Picture%1").arg(p)))), 0);

    // Cancel comes into the tree when it shows.
    bar("HScrP1Line")->setValue(1);
    ASSERT_TRUE(showsChanged());
    EXPECT_GE(root->indexOfChild(about("cmdCancel")), 0);
    EXPECT_EQ(test::hiddenOrUnnamed(root).join(", ").toStdString(), "");

    ASSERT_EQ(control<QLineEdit>("WaitTimer")->text(), "2" + QString(24, u' ')); // the box keeps it
    QAccessibleInterface* wait = about("WaitTimer");
    EXPECT_EQ(wait->role(), QAccessible::EditableText);
    EXPECT_EQ(wait->text(QAccessible::Value), "2");
    ASSERT_NE(wait->textInterface(), nullptr);
    EXPECT_EQ(wait->textInterface()->characterCount(), 1);
    EXPECT_EQ(wait->textInterface()->text(0, wait->textInterface()->characterCount()), "2");
}

} // namespace
} // namespace avix
