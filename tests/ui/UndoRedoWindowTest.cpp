// Undo, redo, the hint and another game in the real window: the Game and Options menu items,
// their keys, what the board and screen readers show, and the window's return for a new game.
#include <filesystem>
#include <string>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>

#include "game/HighScoreList.h"
#include "rules/Board.h"
#include "ui/Announcer.h"
#include "ui/PlayerOptions.h"
#include "MainWindowFixture.h"

// Failures show the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace avix::test {
namespace {

const char* const kEndGameText = "End this game now? Its result counts as it stands.";

class UndoRedoWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { useMaplePieces(); }
    // The practice question answered for good, as most of these cases are not about it.
    void openActive(bool askBeforePractice = false)
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::openActive());
        window->setAskBeforePractice(askBeforePractice);
        QObject::connect(named<Announcer>("lblAnnouncement"), &Announcer::announced,
                         [this](const QString& s) { heard.push_back(s); });
    }
    void startAnnAndBob()
    {
        windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QWidget*>("Option1(1)"), Qt::LeftButton);
            QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(0)")->lineEdit(), "Ann");
            QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(1)")->lineEdit(), "Bob");
            QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        };
        menuItem("mnuRestart")->trigger();
        settle();
        ASSERT_TRUE(window->gameInProgress());
    }
    const avix::Board& board() { return window->game().position().board(); }
    const GameState& state() { return window->game().state(); }
    bool offered(const char* item) { return menuItem(item)->isEnabled(); }
    QImage squareImage(int index)
    {
        const QRect square = boardWidget()->squareRect(index);
        QImage image(square.size(), QImage::Format_RGB32);
        boardWidget()->render(&image, QPoint(), QRegion(square));
        return image;
    }

    std::vector<QString> heard;
};

TEST_F(UndoRedoWindowTest, TheItemsCarryTheDesktopsKeysAndAreOfferedOnlyWhenTheyCanAct)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    const QList<QKeySequence> undoKeys = menuItem("mnuUndo")->shortcuts();
    const QList<QKeySequence> redoKeys = menuItem("mnuRedo")->shortcuts();
    EXPECT_TRUE(undoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    EXPECT_TRUE(redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Undo))
        EXPECT_TRUE(undoKeys.contains(key)) << key.toString().toStdString();
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        EXPECT_TRUE(redoKeys.contains(key)) << key.toString().toStdString();
    EXPECT_EQ(menuItem("mnuHint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

    EXPECT_FALSE(offered("mnuUndo"));
    EXPECT_FALSE(offered("mnuRedo"));
    EXPECT_FALSE(offered("mnuHint"));
    startAnnAndBob();
    EXPECT_FALSE(offered("mnuUndo")) << "nothing to take back yet";
    EXPECT_FALSE(offered("mnuRedo"));
    EXPECT_TRUE(offered("mnuHint"));
    EXPECT_FALSE(offered("mnuRestart")) << "one game a run unless the player chose another";
    press(Qt::Key_S);
    EXPECT_TRUE(offered("mnuUndo"));
    EXPECT_FALSE(offered("mnuRedo"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(offered("mnuUndo"));
    EXPECT_TRUE(offered("mnuRedo"));
}

TEST_F(UndoRedoWindowTest, CtrlZTakesTheLetterAndItsLineBackAndCtrlShiftZPlaysThemAgain)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O, Qt::Key_Right, Qt::Key_S})
        press(key); // Ann S, Bob O, Ann S: a line for Ann
    ASSERT_EQ(boardWidget()->matchLineCount(), 1);
    ASSERT_EQ(state().position.score(Player::One), 1);
    heard.clear();

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(board().at(2), Letter::None);
    EXPECT_FALSE(boardWidget()->squareShowsPicture(2));
    EXPECT_EQ(boardWidget()->matchLineCount(), 0);
    EXPECT_EQ(boardWidget()->lastMove(), 1) << "the mark goes back to Bob's O";
    EXPECT_EQ(scoreLabel(1)->text(), "Ann:");
    EXPECT_EQ(scoreLabel(1)->accessibleName(), "Ann: 0, to move");
    EXPECT_EQ(heard, std::vector<QString>{"Row 1, column 3: S taken back."});

    heard.clear();
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(board().at(2), Letter::S);
    EXPECT_TRUE(boardWidget()->squareShowsPicture(2));
    EXPECT_EQ(boardWidget()->matchLineCount(), 1);
    EXPECT_EQ(boardWidget()->lastMove(), 2);
    EXPECT_EQ(state().position.score(Player::One), 1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "Row 1, column 3: S played again.");
    EXPECT_FALSE(offered("mnuRedo"));
}

TEST_F(UndoRedoWindowTest, CtrlHFramesTheExpertsSquareForAWhileTellsItAndPlaysNothing)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O})
        press(key); // Ann S, Bob O: Ann can complete S-O-S on square 2
    const QImage empty = squareImage(2);
    heard.clear();

    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(boardWidget()->hintSquare(), 2);
    EXPECT_EQ(heard, std::vector<QString>{"Hint: S in row 1, column 3."});
    EXPECT_EQ(board().at(2), Letter::None);
    EXPECT_FALSE(boardWidget()->squareShowsPicture(2));
    EXPECT_NE(squareImage(2), empty) << "the frame and the outlined letter are drawn";
    EXPECT_TRUE(state().practice);

    EXPECT_TRUE(QTest::qWaitFor([this] { return boardWidget()->hintSquare() < 0; }, 5000));
    EXPECT_EQ(squareImage(2), empty);
}

TEST_F(UndoRedoWindowTest, APlacementTakesTheHintAway)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_GE(boardWidget()->hintSquare(), 0);
    press(Qt::Key_S);
    EXPECT_LT(boardWidget()->hintSquare(), 0);
}

// The computer's turn runs inside the person's press: Undo pressed during it is offered, hurries
// the turn to its end, and then takes back both placements.
TEST_F(UndoRedoWindowTest, UndoDuringTheComputersTurnHurriesItThenTakesBothBack)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startGame(false);
    bool pressed = false;
    scheduler.onWait = [&] {
        if (pressed || !window->game().computerMoving())
            return;
        pressed = true;
        EXPECT_TRUE(offered("mnuUndo"));
        EXPECT_FALSE(offered("mnuHint"));
        menuItem("mnuUndo")->trigger();
    };
    press(Qt::Key_S);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(board().emptySquares(), board().squares());
    EXPECT_EQ(state().position.toMove(), Player::One);
    EXPECT_TRUE(offered("mnuRedo"));
    EXPECT_TRUE(offered("mnuHint"));
}

TEST_F(UndoRedoWindowTest, PlayAgainIsAnOptionAboveSettingsAndTellsWhenSwitched)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    const QList<QAction*> items = named<QMenu>("mnuOptions")->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.back()->objectName(), "mnuColours");
    EXPECT_EQ(items[items.size() - 2]->objectName(), "mnuPlayAgain");
    QAction* option = menuItem("mnuPlayAgain");
    EXPECT_TRUE(option->isCheckable());
    EXPECT_FALSE(option->isChecked());

    std::vector<bool> told;
    QObject::connect(window.get(), &MainWindow::playAgainChanged, [&](bool on) { told.push_back(on); });
    option->trigger();
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(state().playAgain);
    option->trigger();
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(UndoRedoWindowTest, WithPlayAgainStartAsksAndYesEndsTheGameAndReturnsTheWindowForTheNext)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    window->setPlayAgain(true);
    startAnnAndBob();
    const QSize locked = window->size();
    EXPECT_TRUE(offered("mnuRestart"));
    for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O, Qt::Key_Right, Qt::Key_S})
        press(key); // a line for Ann

    windows.yesNoAnswer = false;
    menuItem("mnuRestart")->trigger();
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].text, kEndGameText);
    EXPECT_EQ(windows.boxes[0].style, MessageStyle::Question);
    EXPECT_TRUE(window->gameInProgress()) << "No: the game goes on";
    EXPECT_FALSE(window->game().finished());
    EXPECT_EQ(board().at(0), Letter::S);

    windows.yesNoAnswer = true;
    menuItem("mnuRestart")->trigger();
    settle();
    EXPECT_TRUE(window->game().finished());
    ASSERT_EQ(windows.countTitled("Game Over!"), 1) << "the result, as a close would give it";
    EXPECT_EQ(windows.boxes[2].text.substr(0, 36), " Ann is the WINNER with 1 matches!\r\n");
    EXPECT_EQ(windows.countTitled("Game Over"), 0) << "no closing box";
    EXPECT_EQ(windows.endProgramCalls, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windows.dialogsRun.back(), "avix::HighScoreWindow");
    EXPECT_FALSE(readRecord(8).key.empty()) << "the result counts";

    // As before the first game.
    EXPECT_FALSE(window->gameInProgress());
    EXPECT_TRUE(boardWidget()->isHidden());
    EXPECT_TRUE(letterButton(0)->isHidden());
    EXPECT_TRUE(letterButton(1)->isHidden());
    EXPECT_FALSE(named<QLabel>("lblTbrMessage")->isHidden());
    EXPECT_FALSE(named<QLabel>("lblAdvertising")->isHidden());
    EXPECT_TRUE(offered("mnuRestart"));
    EXPECT_FALSE(offered("mnuUndo"));
    EXPECT_FALSE(offered("mnuHint"));

    // Free to size again: the next board follows the new size.
    resizeOuter(7000, 6000);
    EXPECT_NE(window->size(), locked);
    const int squaresBefore = board().squares();
    windows.boxes.clear();
    startAnnAndBob();
    EXPECT_FALSE(window->game().finished());
    EXPECT_GT(board().squares(), squaresBefore);
    EXPECT_EQ(board().emptySquares(), board().squares());
    EXPECT_EQ(boardWidget()->matchLineCount(), 0);
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(UndoRedoWindowTest, WithPlayAgainOnAClosedWindowEndsTheProgramAsAlways)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    window->setPlayAgain(true);
    startAnnAndBob();
    press(Qt::Key_S);
    windows.yesNoAnswer = true;
    menuItem("mnuRestart")->trigger();
    ASSERT_FALSE(window->gameInProgress());
    const std::size_t boxes = windows.boxes.size();
    window->close();
    EXPECT_EQ(windows.boxes.size(), boxes) << "no game to end a second time";
}

const char* const kPracticeQuestion = "Take back a move or show a hint? This game will then be a practice game: "
                                      "its result will not go into the High Score List.";

TEST_F(UndoRedoWindowTest, HAloneShowsNoHintAndKeepsTheGameCounting)
{
    ASSERT_NO_FATAL_FAILURE(openActive(true));
    startAnnAndBob();
    for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O})
        press(key);
    press(Qt::Key_H);
    settle();
    EXPECT_LT(boardWidget()->hintSquare(), 0);
    EXPECT_FALSE(state().practice);
    EXPECT_TRUE(windows.boxes.empty()) << "not even the question";
    EXPECT_EQ(board().emptySquares(), board().squares() - 2) << "H is no letter of the board's";
}

// The first Undo or Hint of a game that still counts asks; No leaves the game as it was, Yes does
// it and makes the game a practice game, and a practice game asks no more.
TEST_F(UndoRedoWindowTest, TheFirstUndoOrHintOfACountingGameAsksBeforeItCostsTheHighScore)
{
    for (const Qt::Key key : {Qt::Key_H, Qt::Key_Z}) {
        for (const bool yes : {false, true}) {
            const std::string where = std::string(key == Qt::Key_H ? "Ctrl+H" : "Ctrl+Z") + (yes ? ", Yes" : ", No");
            window.reset();
            windows.boxes.clear();
            ASSERT_NO_FATAL_FAILURE(openActive(true));
            startAnnAndBob(); // between two people an undo asks the same
            for (Qt::Key letter : {Qt::Key_S, Qt::Key_Right, Qt::Key_O})
                press(letter);
            windows.yesNoAnswer = yes;
            press(key, Qt::ControlModifier);
            ASSERT_EQ(windows.boxes.size(), 1u) << where;
            EXPECT_EQ(windows.boxes[0].text, kPracticeQuestion) << where;
            EXPECT_EQ(windows.boxes[0].style, MessageStyle::Question) << where;
            EXPECT_EQ(windows.checkCaptions.back(), "Do not ask again") << where;
            EXPECT_EQ(state().practice, yes) << where;
            EXPECT_EQ(board().at(1) == Letter::None, yes && key == Qt::Key_Z) << where << ": the O taken back";
            EXPECT_EQ(boardWidget()->hintSquare() >= 0, yes && key == Qt::Key_H) << where;
            if (yes) {
                press(key == Qt::Key_Z ? Qt::Key_H : Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(windows.boxes.size(), 1u) << where << ": a practice game asks no more";
            }
        }
    }
}

TEST_F(UndoRedoWindowTest, DoNotAskAgainWithYesIsKeptForTheNextGames)
{
    ASSERT_NO_FATAL_FAILURE(openActive(true));
    int dropped = 0;
    QObject::connect(window.get(), &MainWindow::practiceQuestionDropped, [&] { ++dropped; });
    startAnnAndBob();
    press(Qt::Key_S);
    windows.yesNoAnswer = false;
    windows.checkAnswer = true;
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dropped, 0) << "with No nothing is kept";
    EXPECT_FALSE(state().practice);
    windows.yesNoAnswer = true;
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(state().practice);
    EXPECT_EQ(windows.boxes.size(), 2u);

    window->setPlayAgain(true);
    menuItem("mnuRestart")->trigger(); // "End this game now?" answered Yes
    settle();
    windows.boxes.clear();
    startAnnAndBob();
    press(Qt::Key_S);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(windows.boxes.empty()) << "not asked again";
    EXPECT_EQ(board().at(0), Letter::None);
}

TEST(PlayerOptionsTest, ThePracticeQuestionIsAskedUnlessDoNotAskAgainIsTrue)
{
    TempFolder folder;
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    EXPECT_TRUE(PlayerOptions(ini).askBeforePractice()) << "never chosen";
    PlayerOptions(ini).setAskBeforePractice(false);
    EXPECT_FALSE(PlayerOptions(ini).askBeforePractice());
    for (const char* value : {"false", "perhaps", "", "1"}) {
        writeBytes(folder.file("window.ini"), std::string("[Options]\ndoNotAskBeforePractice=") + value + "\n");
        EXPECT_TRUE(PlayerOptions(ini).askBeforePractice()) << value;
    }
    writeBytes(folder.file("window.ini"), "[Options]\ndoNotAskBeforePractice=true\n");
    EXPECT_FALSE(PlayerOptions(ini).askBeforePractice());
}

// With the settings file lost during the run (a folder in its place, which no user, root included,
// can save over), no game of the run tells a rank the list does not hold: each result box says
// the result was not saved, while the message that nothing is kept comes once.
TEST_F(UndoRedoWindowTest, EveryResultThatCouldNotBeSavedSaysSoInsteadOfARank)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    window->setPlayAgain(true);
    windows.yesNoAnswer = true;
    for (int game = 1; game <= 2; ++game) {
        startAnnAndBob();
        if (game == 1) {
            std::filesystem::remove(folder.cfg());
            std::filesystem::create_directory(folder.cfg());
        }
        for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O, Qt::Key_Right, Qt::Key_S})
            press(key); // a line for Ann
        const std::size_t before = windows.boxes.size();
        menuItem("mnuRestart")->trigger();
        settle();
        ASSERT_FALSE(window->gameInProgress()) << "game " << game;
        int results = 0;
        for (std::size_t i = before; i < windows.boxes.size(); ++i) {
            const std::string& text = windows.boxes[i].text;
            if (windows.boxes[i].title != "Game Over!")
                continue;
            ++results;
            EXPECT_NE(text.find(kNotSavedLine), std::string::npos) << "game " << game << ": " << text;
            EXPECT_EQ(text.find("ranked"), std::string::npos) << "game " << game << ": " << text;
        }
        EXPECT_EQ(results, 1) << "game " << game;
    }
    int told = 0;
    for (const auto& box : windows.boxes)
        told += box.text.find("will not be kept this time") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST(PlayerOptionsTest, PlayAgainIsOffUntilChosenAndKeptInTheFileBesideThePlacement)
{
    TempFolder folder;
    const QString ini = QString::fromStdString(folder.file("sub/window.ini"));
    EXPECT_FALSE(PlayerOptions(ini).playAgain());
    PlayerOptions(ini).setPlayAgain(true);
    EXPECT_TRUE(PlayerOptions(ini).playAgain());
    PlayerOptions(ini).setPlayAgain(false);
    EXPECT_FALSE(PlayerOptions(ini).playAgain());
    writeBytes(folder.file("sub/window.ini"), "[Options]\nplayAgain=perhaps\n");
    EXPECT_FALSE(PlayerOptions(ini).playAgain()) << "an unreadable value is off";
}

} // namespace
} // namespace avix::test
