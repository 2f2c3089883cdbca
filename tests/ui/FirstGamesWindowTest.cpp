// A new player's first games in the real window: what the players dialog shows and what closing
// it does, Exit and the window's close with another game to follow, the chosen letter's look,
// the notice's colours after a game, and the home page without a browser.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <QComboBox>
#include <QLineEdit>
#include <QImage>

#include "platform/ChmArchive.h"
#include "ui/AboutBox.h"
#include "MainWindowFixture.h"

namespace avix::test {
namespace {

class FirstGamesWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { useMaplePieces(); }
    // Start with the players dialog answered: Ann against the computer, at `level` (a button's
    // name), announced in message boxes when `boxes`, else in the window.
    void startAgainstComputer(const char* level, bool boxes)
    {
        windows.dialogScripts["frmPlayers"] = [level, boxes](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QWidget*>(level), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QWidget*>(boxes ? "Option2" : "Option3"), Qt::LeftButton);
            QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(0)")->lineEdit(), "Ann");
            QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        };
        menuItem("mnuRestart")->trigger();
        settle();
    }
    // Start between two people, then Start again and Yes: the game ends as it stands.
    void playAndEndAGame()
    {
        windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QWidget*>("Option1(1)"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        };
        menuItem("mnuRestart")->trigger();
        settle();
        ASSERT_TRUE(window->gameInProgress());
        endWithYes();
    }
    void endWithYes()
    {
        windows.yesNoAnswer = true;
        menuItem("mnuRestart")->trigger();
        settle();
        ASSERT_FALSE(window->gameInProgress());
    }
    std::string fileBytes() const
    {
        std::ifstream in(folder.file("avix.cfg"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static QImage look(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    const GameState& state() { return window->game().state(); }
};

// --- The players dialog -------------------------------------------------------------------------

TEST_F(FirstGamesWindowTest, TheSecondStartShowsTheLevelAndAnnouncingTheGameWillPlay)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    window->setPlayAgain(true);
    startAgainstComputer("Option1(5)", true);
    ASSERT_TRUE(window->gameInProgress());
    ASSERT_NO_FATAL_FAILURE(endWithYes());

    bool expertShown = false, boxesShown = false, alwaysShown = true, windowShown = true;
    windows.dialogScripts["frmPlayers"] = [&](QDialog& dialog) {
        expertShown = dialog.findChild<QRadioButton*>("Option1(5)")->isChecked();
        boxesShown = dialog.findChild<QRadioButton*>("Option2")->isChecked();
        alwaysShown = dialog.findChild<QRadioButton*>("Option1(4)")->isChecked();
        windowShown = dialog.findChild<QRadioButton*>("Option3")->isChecked();
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    menuItem("mnuRestart")->trigger();
    settle();
    EXPECT_TRUE(expertShown);
    EXPECT_TRUE(boxesShown);
    EXPECT_FALSE(alwaysShown);
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(state().level, Level::Expert) << "what the dialog showed on OK";
    EXPECT_TRUE(state().watchComputer);
}

// Escape, or the dialog's close button, and nothing starts: no board, Start still offered, the
// file and the window's placement untouched. Also in the window before a game after a game.
TEST_F(FirstGamesWindowTest, ClosingThePlayersDialogWithoutOkStartsNothing)
{
    const struct {
        const char* behaviour;
        bool escape;
        bool afterAGame;
    } cases[] = {
        {"EscapeAtTheFirstStart", true, false},
        {"CloseButtonAtTheFirstStart", false, false},
        {"EscapeBeforeTheNextGame", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        ASSERT_NO_FATAL_FAILURE(openActive());
        if (c.afterAGame) {
            window->setPlayAgain(true);
            ASSERT_NO_FATAL_FAILURE(playAndEndAGame());
        }
        const std::string before = fileBytes();
        const QSize size = window->size();
        int placements = 0;
        QObject::connect(window.get(), &MainWindow::startChosen, [&] { ++placements; });
        windows.dialogScripts.clear();
        if (c.escape)
            windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
                QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(0)")->lineEdit(), "Zed");
                QTest::keyClick(&dialog, Qt::Key_Escape);
            };
        const std::size_t boxes = windows.boxes.size();
        menuItem("mnuRestart")->trigger(); // with no script the dialog closes as by its frame
        settle();
        EXPECT_FALSE(window->gameInProgress());
        EXPECT_TRUE(boardWidget()->isHidden());
        EXPECT_TRUE(letterButton(0)->isHidden());
        EXPECT_FALSE(named<QLabel>("lblTbrMessage")->isHidden());
        EXPECT_TRUE(menuItem("mnuRestart")->isEnabled());
        EXPECT_EQ(windows.boxes.size(), boxes) << "no \"Creating Grid...\", no message";
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(placements, 0);
        EXPECT_EQ(window->size(), size);
        window.reset();
    }
}

// --- Exit and the window's close ----------------------------------------------------------------

// Exit during a game ends it as a close does and then the program, with or without another game
// to follow.
TEST_F(FirstGamesWindowTest, ExitDuringAGameEndsItAndTheProgramWhateverTheOption)
{
    for (const bool playAgain : {false, true}) {
        SCOPED_TRACE(playAgain ? "PlayAgainOn" : "PlayAgainOff");
        ASSERT_NO_FATAL_FAILURE(openActive());
        window->setPlayAgain(playAgain);
        startAgainstComputer("Option1(4)", false);
        ASSERT_TRUE(window->gameInProgress());
        windows.boxes.clear();
        windows.endProgramCalls = 0;
        menuItem("mnuExit")->trigger();
        settle();
        EXPECT_EQ(windows.countTitled("Game Over!") + windows.countTitled("Board in full!"), 1) << "the result";
        EXPECT_EQ(windows.countTitled("Game Over"), 1) << "the closing box";
        EXPECT_EQ(windows.endProgramCalls, 1);
        EXPECT_EQ(menuItem("mnuPlayAgain")->isChecked(), playAgain) << "the player's option is kept";
        window.reset();
    }
}

// A close while the end of a game runs waits for the end's boxes, and the program then ends
// instead of returning for another game.
TEST_F(FirstGamesWindowTest, CloseDuringTheEndWaitsForItsBoxesThenEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    window->setPlayAgain(true);
    windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QWidget*>("Option1(1)"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    menuItem("mnuRestart")->trigger();
    settle();
    bool closedDuringTheEnd = false;
    windows.onBox = [&](const RecordingWindowSystem::Box& box) {
        if (box.title == "Game Over!" || box.title == "Board in full!") {
            closedDuringTheEnd = !window->close();
            EXPECT_TRUE(window->isVisible()) << "the end runs on";
        }
    };
    windows.yesNoAnswer = true;
    menuItem("mnuRestart")->trigger();
    settle();
    EXPECT_TRUE(closedDuringTheEnd) << "the close was held back";
    EXPECT_EQ(windows.countTitled("Game Over"), 1) << "the closing box";
    EXPECT_EQ(windows.endProgramCalls, 1);
    EXPECT_EQ(windows.dialogsRun.back(), "avix::HighScoreWindow");
}

// --- The letter buttons ------------------------------------------------------------------------

TEST_F(FirstGamesWindowTest, TheChosenLetterButtonLooksPressedUntilThePlacement)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QWidget*>("Option1(1)"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    };
    menuItem("mnuRestart")->trigger();
    settle();
    LetterButton& s = *letterButton(0);
    LetterButton& o = *letterButton(1);
    const QImage sUp = look(s), oUp = look(o);

    QTest::mouseClick(&s, Qt::LeftButton);
    EXPECT_NE(look(s), sUp) << "S chosen shows pressed";
    EXPECT_EQ(look(o), oUp);
    const QImage sDown = look(s);
    // Its edge: dark at the top left, light at the bottom right.
    EXPECT_LT(qGray(sDown.pixel(0, 0)), qGray(sDown.pixel(sDown.width() - 1, sDown.height() - 1)));

    QTest::mouseClick(&o, Qt::LeftButton);
    EXPECT_EQ(look(s), sUp) << "the first button rises";
    EXPECT_NE(look(o), oUp) << "the second sinks";

    pressSquare(0);
    settle();
    ASSERT_EQ(window->game().position().board().at(0), Letter::O);
    EXPECT_EQ(look(s), sUp);
    EXPECT_EQ(look(o), oUp) << "the placement clears the choice";
}

// The help tells what the buttons do: a choice lasts for one placement.
TEST(LetterButtonHelp, TheHelpSaysEachPlacementClearsTheChoice)
{
    const auto help = ChmArchive::open(std::string(AVIX_PROGRAM_DIR) + "/avix.chm");
    ASSERT_NE(help, nullptr);
    const std::optional<std::string> page = help->read("/letters.html");
    ASSERT_TRUE(page.has_value());
    const QString text = QString::fromUtf8(page->data(), static_cast<int>(page->size())).simplified();
    EXPECT_TRUE(text.contains("Each placement clears the choice"));
    EXPECT_TRUE(text.contains("shows pressed"));
    EXPECT_FALSE(text.contains("stays chosen until you click the other button"));
}

// --- The notice after a game --------------------------------------------------------------------

TEST_F(FirstGamesWindowTest, AfterAGameSavingSettingsLeavesTheNoticeInItsOwnColours)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    QLabel& notice = *named<QLabel>("lblTbrMessage");
    // The notice's ground, where no letter of it lies, and the colour of its text.
    const auto colours = [&] {
        return std::pair(look(notice).pixel(1, 1), notice.palette().color(QPalette::WindowText));
    };
    const auto before = colours();
    window->setPlayAgain(true);
    ASSERT_NO_FATAL_FAILURE(playAndEndAGame());
    ASSERT_EQ(colours(), before);
    windows.dialogScripts["frmOpts"] = [](QDialog& dialog) { dialog.accept(); };
    menuItem("mnuColours")->trigger();
    settle();
    EXPECT_EQ(colours(), before) << std::hex << colours().first << " for " << before.first;
}

// --- The home page ------------------------------------------------------------------------------

TEST_F(FirstGamesWindowTest, WithoutABrowserTheHomePageIsShownInABoxToCopy)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    menuItem("mnuAboutWebSite")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], AboutBox::kHomePage);
    EXPECT_TRUE(windows.boxes.empty()) << "a browser took it";

    shell.browser = false;
    menuItem("mnuAboutWebSite")->trigger();
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].title, "No web browser");
    EXPECT_NE(windows.boxes[0].text.find(AboutBox::kHomePage), std::string::npos);
    EXPECT_EQ(windows.boxes[0].style, MessageStyle::Information);
}

} // namespace
} // namespace avix::test
