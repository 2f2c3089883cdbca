// The main window through real mouse and key events: sizing, the board, settings, closing.
#include <QLabel>
#include <QMenuBar>

#include "rules/BoardGeometry.h"
#include "ui/BoardWidget.h"
#include "ui/Colours.h"
#include "ui/MessageWindow.h"
#include "ui/PausePlay.h"
#include "MainWindowFixture.h"

namespace avix::test {
namespace {

// One pixel is fifteen twips: sizes read back from the window are good to that.
constexpr int kTwipSlack = kTwipsPerPixel;

class MainWindowTest : public MainWindowFixture {};

// --- Sizing --------------------------------------------------------------------------------

TEST_F(MainWindowTest, KeepsTheMinimumSizeBeforeAGame)
{
    open();
    resizeOuter(3000, 3000);
    EXPECT_NEAR(window->outerWidth(), 4500, kTwipSlack);
    EXPECT_NEAR(window->outerHeight(), 4000, kTwipSlack);
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    open();
    QStringList seen;
    for (QAction* menu : window->menuBar()->actions()) {
        seen << menu->text();
        for (QAction* item : menu->menu()->actions())
            seen << "  " + item->text() + (item->isVisible() ? "" : " (hidden)") + (item->isChecked() ? " [x]" : "");
    }
    EXPECT_EQ(seen.join('\n').toStdString(),
              "&Game\n  &Start\n  Play Over the Network ...\n  &Undo\n  &Redo\n  H&int\n  \n  &High Score List ...\n  E&xit\n"
              "&Options\n  Use Mouse Buttons (Left=S, Right=O)\n"
              "  2 Player (Checked) / Play Computer (Unchecked) (hidden) [x]\n"
              "  Watch Computer with Dialog Boxes (hidden) [x]\n  Play Another Game After This One\n"
              "  Settings ...\n"
              "&Help\n  Contents ...\n  &Sample Screen ...\n"
              "&About\n  The &Game\n  Go To My &Website");
}

TEST_F(MainWindowTest, MenuItemsOpenTheirWindows)
{
    open();
    menuItem("mnuHighScoreList")->trigger();
    menuItem("mnuColours")->trigger();
    menuItem("mnuSampleScreen")->trigger();
    EXPECT_EQ(windows.dialogsRun,
              (std::vector<std::string>{"avix::HighScoreWindow", "avix::SettingsDialog", "avix::SampleScreen"}));
    menuItem("mnuAboutGame")->trigger();
    EXPECT_EQ(windows.countTitled("About Avix"), 1);
    menuItem("mnuContents")->trigger();
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0], folder.file("avix.chm"));
    menuItem("mnuAboutWebSite")->trigger();
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(MainWindowTest, F1OpensTheHelpAtItsContents)
{
    open();
    startGame();
    boardWidget()->setFocus();
    QTest::keyClick(boardWidget(), Qt::Key_F1);
    ASSERT_EQ(help.shown.size(), 1u);
    EXPECT_EQ(help.shown[0], folder.file("avix.chm"));
}

TEST_F(MainWindowTest, SettingsSavedInTheDialogAreAppliedAfterIt)
{
    open();
    startGame();
    windows.dialogScripts["avix::SettingsDialog"] = [this](QDialog&) { writeRecord(6, "Player2Back", "12"); };
    menuItem("mnuColours")->trigger();
    EXPECT_EQ(scoreLabel(2)->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, PlayerModeItemOffersTheWatchItemOnlyAgainstTheComputer)
{
    open();
    menuItem("mnu2players")->trigger();
    EXPECT_FALSE(menuItem("mnu2players")->isChecked());
    EXPECT_FALSE(window->game().state().twoPlayers);
    EXPECT_TRUE(menuItem("mnuWatchComputer")->isVisible());
    EXPECT_FALSE(menuItem("mnuWatchComputer")->isChecked()); // mirrors WatchComputer, false at load

    menuItem("mnuWatchComputer")->trigger();
    EXPECT_TRUE(menuItem("mnuWatchComputer")->isChecked());
    EXPECT_TRUE(window->game().state().watchComputer);

    menuItem("mnu2players")->trigger();
    EXPECT_TRUE(menuItem("mnu2players")->isChecked());
    EXPECT_TRUE(window->game().state().twoPlayers);
    EXPECT_FALSE(menuItem("mnuWatchComputer")->isVisible());
}

// The players dialog chooses the player mode without the menu: the watch item, not available
// at start-up, stays hidden whichever mode the dialog chose.
TEST_F(MainWindowTest, ThePlayersDialogLeavesTheWatchItemHidden)
{
    open();
    startGame(false);
    ASSERT_TRUE(window->gameInProgress());
    EXPECT_FALSE(window->game().state().twoPlayers);
    EXPECT_FALSE(menuItem("mnu2players")->isChecked());
    EXPECT_FALSE(menuItem("mnuWatchComputer")->isVisible());
    EXPECT_FALSE(menuItem("mnu2players")->isVisible());
}

struct LockCase {
    int width, height; // outer size before "&Start", whole pixels (15 twips each)
    int rows, cols;
    int lockedWidth, lockedHeight;
};
void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height << " twips: " << c.rows << " x " << c.cols << " board";
}

class LockedSizeTest : public MainWindowFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedSizeTest, LocksTheWindowToTheBoard)
{
    const LockCase c = GetParam();
    open();
    resizeOuter(c.width, c.height);
    startGame();
    ASSERT_TRUE(window->gameInProgress());
    EXPECT_EQ(window->game().position().board().rows(), c.rows);
    EXPECT_EQ(window->game().position().board().cols(), c.cols);
    EXPECT_NEAR(window->outerWidth(), c.lockedWidth, kTwipSlack);
    EXPECT_NEAR(window->outerHeight(), c.lockedHeight, kTwipSlack);

    // Dragging it larger or smaller snaps back.
    for (const auto& [w, h] : {std::pair{9000, 7000}, std::pair{3000, 3000}}) {
        resizeOuter(w, h);
        EXPECT_NEAR(window->outerWidth(), c.lockedWidth, kTwipSlack);
        EXPECT_NEAR(window->outerHeight(), c.lockedHeight, kTwipSlack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LockedSizeTest,
    ::testing::Values(LockCase{4500, 4000, 7, 11, 4550, 4170}, LockCase{4905, 4410, 8, 12, 4950, 4570},
                      LockCase{4785, 4395, 7, 11, 4550, 4170}, LockCase{8100, 6000, 12, 20, 8150, 6170}),
    [](const auto& info) {
        return "Outer" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(MainWindowTest, MaximizingSnapsBackBeforeAndDuringAGame)
{
    open();
    const QSize before = window->size();
    window->showMaximized();
    settle();
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), before);

    startGame();
    const QSize locked = window->size();
    window->showMaximized();
    settle();
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), locked);
}

TEST_F(MainWindowTest, RefusesToSetUpAMinimizedWindow)
{
    open();
    window->showMinimized();
    startGame();
    ASSERT_EQ(windows.countTitled("Can't play game when Maximized"), 1);
    EXPECT_EQ(windows.boxes.back().text,
              "Board can't be setup when game is Maximized.\r\n\r\n Play game only in regular window mode, you can "
              "Still resize it to be very big :)\r\nYou will have to restart the game sorry :(");
    EXPECT_EQ(windows.boxes.back().style, MessageStyle::Information);
    EXPECT_TRUE(boardWidget()->isHidden());
    EXPECT_TRUE(menuItem("mnuRestart")->isEnabled());
}

TEST_F(MainWindowTest, LaysOutTheToolbarForTheWindowWidth)
{
    // The arithmetic itself is checked with the board geometry; here the window carries it out.
    open();
    resizeOuter(5445, 4500);
    EXPECT_EQ(letterButton(0)->x(), pixelsFromTwips(2090));
    EXPECT_EQ(letterButton(1)->x(), pixelsFromTwips(2860));
    EXPECT_EQ(scoreLabel(2)->x(), pixelsFromTwips(4290));
}

// --- The board -----------------------------------------------------------------------------

TEST_F(MainWindowTest, PlacesSquaresAtTheirOffsets)
{
    open();
    resizeOuter(4500, 4000);
    startGame();
    struct {
        int index, left, top;
    } cases[] = {{0, 35, 35}, {1, 440, 40}, {2, 855, 40}, {11, 40, 455}, {23, 440, 855}};
    for (const auto& c : cases) {
        const QRect r = boardWidget()->squareRect(c.index);
        EXPECT_EQ(r.topLeft(), QPoint(pixelsFromTwips(c.left), pixelsFromTwips(c.top))) << c.index;
        EXPECT_EQ(r.size(), QSize(pixelsFromTwips(300), pixelsFromTwips(300))) << c.index;
    }
}

TEST_F(MainWindowTest, ShowsTheLastRowAndColumnWhole)
{
    open();
    resizeOuter(6000, 5200);
    startGame();
    const avix::Board& board = window->game().position().board();
    const QRect last = boardWidget()->squareRect(board.squares() - 1);
    EXPECT_TRUE(boardWidget()->visibleRegion().contains(last));
    const QRect lastOfFirstRow = boardWidget()->squareRect(board.cols() - 1);
    EXPECT_TRUE(boardWidget()->visibleRegion().contains(lastOfFirstRow));
    const QRect boardInWindow(boardWidget()->mapTo(window.get(), QPoint(0, 0)), boardWidget()->size());
    EXPECT_TRUE(window->rect().contains(boardInWindow));
}

TEST_F(MainWindowTest, ShowsEveryProgressTextInOrderWhileBuilding)
{
    open();
    std::vector<std::string> texts;
    // Each text as it stands while the event loop runs, when it is painted.
    scheduler.onWait = [&] {
        if (window->messageWindow().isLoaded()
            && (texts.empty() || texts.back() != window->messageWindow().txtmessage->text().toStdString()))
            texts.push_back(window->messageWindow().txtmessage->text().toStdString());
    };
    startGame();
    scheduler.onWait = nullptr;
    std::vector<std::string> expected = {"   Creating Grid..."};
    for (int p = 0; p <= 100; p += 10)
        expected.push_back("    " + std::to_string(p) + "% of board created...");
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(window->messageWindow().isLoaded());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, PressesAnywhereInACellReachTheGame)
{
    copyPictures();
    writeRecord(1, "piece_map", "");
    open();
    startGame();
    // No letter chosen: a press in the gap beside square 0 asks for one, as a press on it does.
    const QRect first = boardWidget()->squareRect(0), second = boardWidget()->squareRect(1);
    const QPoint gapOfFirst((first.right() + second.left()) / 2, first.center().y());
    ASSERT_EQ(boardWidget()->squareAt(gapOfFirst), 0);
    QTest::mouseClick(boardWidget(), Qt::LeftButton, {}, gapOfFirst);
    ASSERT_EQ(windows.countTitled("Please select a letter"), 1);
    EXPECT_FALSE(boardWidget()->squareShowsPicture(0));

    // The gap just inside square 1's cell places the chosen letter on square 1.
    QTest::mouseClick(letterButton(1), Qt::LeftButton);
    QTest::mouseClick(boardWidget(), Qt::LeftButton, {},
                      QPoint(boardWidget()->cellRect(1).left() + 1, first.center().y()));
    EXPECT_TRUE(boardWidget()->squareShowsPicture(1));
    EXPECT_EQ(window->game().position().board().at(1), Letter::O);
}

TEST_F(MainWindowTest, SpaceBarOnTheBoardPausesAndReturnAsksForALetter)
{
    open();
    startGame();
    QTest::keyClick(boardWidget(), Qt::Key_A);
    EXPECT_TRUE(windows.boxes.empty());
    // Return places the letter chosen with the buttons; none is chosen yet.
    QTest::keyClick(boardWidget(), Qt::Key_Return);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].title, "Please select a letter");
    QTest::keyClick(boardWidget(), Qt::Key_Space);
    ASSERT_EQ(windows.boxes.size(), 2u);
    EXPECT_EQ(windows.boxes[1].title, "Play is Paused");
    EXPECT_EQ(windows.boxes[1].text, "Play is Paused.\r\nClick and drag this message's titlebar\r\n"
                                     "to see the game board.\r\n\r\nClick OK to continue");
    EXPECT_EQ(windows.boxes[1].style, MessageStyle::Information);
    EXPECT_EQ(window->game().position().at(0), Letter::None);
}

// --- Settings ------------------------------------------------------------------------------

struct LookCase {
    std::vector<std::tuple<int, std::string, std::string>> records;
    std::string pieceS; // file name PieceFileS ends with, "" for none
    QColor player1Back, player2Back, player1Text;
    std::string gridColour;
    const char* name;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class AppearanceTest : public MainWindowFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(AppearanceTest, AppliesTheSettingsFileToLabelsButtonsAndGrid)
{
    const LookCase c = GetParam();
    copyPictures();
    for (const auto& [n, key, value] : c.records)
        writeRecord(n, key, value);
    open();
    startGame();
    if (c.pieceS.empty())
        EXPECT_TRUE(window->pieces().PieceFileS.isEmpty()) << window->pieces().PieceFileS.toStdString();
    else
        EXPECT_TRUE(window->pieces().PieceFileS.endsWith("/" + QString::fromStdString(c.pieceS)))
            << window->pieces().PieceFileS.toStdString();
    EXPECT_EQ(scoreLabel(1)->palette().color(QPalette::Window), c.player1Back);
    EXPECT_EQ(scoreLabel(2)->palette().color(QPalette::Window), c.player2Back);
    EXPECT_EQ(scoreLabel(1)->palette().color(QPalette::WindowText), c.player1Text);
    // Player 1 moves first: the toolbar and the buttons show that player's colour.
    EXPECT_EQ(named("Toolbar")->palette().color(QPalette::Window), c.player1Back);
    EXPECT_EQ(letterButton(0)->palette().color(QPalette::Window), c.player1Back);
    EXPECT_EQ(window->GridColour.toStdString(), c.gridColour);
    EXPECT_EQ(boardWidget()->gridColour(), colourFromValue(std::stoi(c.gridColour)));
    EXPECT_EQ(letterButton(0)->pixmap().isNull(), c.pieceS.empty());
}

const QColor kBlack(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Records, AppearanceTest,
    ::testing::Values(
        LookCase{{}, "", kBlack, kBlack, kBlack, "0", "AnEmptyFileIsAllBlack"},
        LookCase{{{1, "piece_grey", ""}, {4, "Player1Back", "14"}, {2, "CustomGridLines", "12"}},
                 "grey_s2.ico",
                 QColor(255, 255, 0),
                 kBlack,
                 kBlack,
                 "255",
                 "GreyPiecesAndACustomGrid"},
        LookCase{
            {{1, "piece_gray", ""}, {3, "Player1Text", "1"}, {6, "Player2Back", "15"}, {2, "CustomGridLines", "1"}},
            "gray_s2.ico",
            kBlack,
            QColor(255, 255, 255),
            QColor(0, 0, 128),
            "8388608",
            "GrayPiecesAndColouredText"},
        LookCase{{{1, "piece_red", ""}, {2, "ActiveTitle", "7"}, {4, "Player1Back", "99"}},
                 "red_s2.ico",
                 kBlack,
                 kBlack,
                 kBlack,
                 "-2147483646",
                 "RedPiecesAndTheActiveTitleGrid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ActiveTitleGridIsTheDesktopsTitleColour)
{
    EXPECT_EQ(colourFromValue(-2147483646), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(colourFromValue(255), QColor(255, 0, 0));
    EXPECT_EQ(colourFromValue(8388608), QColor(0, 0, 128));
}

TEST_F(MainWindowTest, MouseButtonToggleStoresRecordSevenAndRestoresTheButtons)
{
    copyPictures();
    writeRecord(1, "piece_map", "");
    open();
    startGame();
    menuItem("mnuUseMouseButtons")->trigger();
    EXPECT_TRUE(menuItem("mnuUseMouseButtons")->isChecked());
    EXPECT_TRUE(window->game().state().mouseButtons);
    EXPECT_EQ(readRecord(7), settings::ConfigRecord::make("Mouse", "True"));
    EXPECT_TRUE(letterButton(1)->isHidden());
    EXPECT_TRUE(letterButton(0)->hasBorder());

    menuItem("mnuUseMouseButtons")->trigger();
    EXPECT_FALSE(menuItem("mnuUseMouseButtons")->isChecked());
    EXPECT_EQ(readRecord(7), settings::ConfigRecord::make("Mouse", "False"));
    EXPECT_FALSE(letterButton(1)->isHidden());
    EXPECT_FALSE(letterButton(0)->hasBorder());
    EXPECT_FALSE(letterButton(0)->pixmap().isNull());
    EXPECT_FALSE(letterButton(1)->pixmap().isNull());
}

TEST_F(MainWindowTest, ReadsTheMouseModeAtStart)
{
    for (const auto& [value, on] :
         {std::pair{"True", true}, std::pair{"  True ", true}, std::pair{"true", false}, std::pair{"False", false}}) {
        writeRecord(7, "Mouse", value);
        open();
        EXPECT_EQ(menuItem("mnuUseMouseButtons")->isChecked(), on) << value;
        EXPECT_EQ(window->game().state().mouseButtons, on) << value;
        window.reset();
    }
}

TEST_F(MainWindowTest, MouseModeGameShowsOnlyTheMouseButton)
{
    copyPictures();
    writeRecord(7, "Mouse", "True");
    open();
    startGame();
    EXPECT_FALSE(letterButton(0)->isHidden());
    EXPECT_TRUE(letterButton(1)->isHidden());
    QTest::mouseClick(letterButton(0), Qt::LeftButton);
    EXPECT_EQ(windows.countTitled("Mouse Buttons ON"), 1);
    pressSquare(3, Qt::RightButton);
    EXPECT_EQ(window->game().position().board().at(3), Letter::O);
}

TEST_F(MainWindowTest, MissingPicturesLeaveSquaresAndButtonsEmpty)
{
    writeRecord(1, "piece_green", ""); // names a set whose files are not there
    open();
    startGame();
    QTest::mouseClick(letterButton(0), Qt::LeftButton);
    pressSquare(5);
    EXPECT_EQ(window->game().position().board().at(5), Letter::S);
    EXPECT_FALSE(boardWidget()->squareShowsPicture(5));
    EXPECT_TRUE(letterButton(0)->pixmap().isNull());
}

// --- Closing -------------------------------------------------------------------------------

TEST_F(MainWindowTest, ClosingBeforeAGameEndsWithoutTheEndOfTheGame)
{
    open();
    menuItem("mnuExit")->trigger();
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_EQ(windows.endProgramCalls, 0);
}

TEST_F(MainWindowTest, ClosingDuringAGameRunsTheEndOfTheGame)
{
    open();
    startGame();
    window->close();
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(windows.boxes.empty()); // the result and the closing boxes
    EXPECT_EQ(windows.endProgramCalls, 1);
}

// --- A full-size board ----------------------------------------------------------------------

// How fast this goes is the BoardBuild benchmark's business; here the board of a 4K screen is
// built and painted whole.
TEST_F(MainWindowTest, BuildsAndPaintsAFourKBoard)
{
    copyPictures();
    writeRecord(1, "piece_map", "");
    open();
    // A 3840 x 2160 screen's window: 144 columns, 78 rows.
    resizeOuter(144 * 400 + 100, 78 * 400 + 1200 + 100);
    startGame();
    const QPixmap shot = window->grab();
    ASSERT_EQ(window->game().position().board().cols(), 144);
    ASSERT_EQ(window->game().position().board().rows(), 78);
    ASSERT_FALSE(shot.isNull());
}

} // namespace
} // namespace avix::test
