// Playing without a mouse: the board and the letter buttons through real key events, what screen
// readers are told as the focus frame moves, and captions that fit their labels.
#include <string>
#include <vector>

#include <QAccessible>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>

#include "rules/Board.h"
#include "ui/Announcer.h"
#include "ui/CaptionFit.h"
#include "MainWindowFixture.h"

// Failures show the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace avix::test {
namespace {

class KeyboardPlayWindowTest : public MainWindowFixture {
protected:
    void SetUp() override { useMaplePieces(); }
    QString cellName(int row, int col)
    {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(boardWidget());
        return table->tableInterface()->cellAt(row, col)->text(QAccessible::Name);
    }
    const avix::Board& board() { return window->game().position().board(); }
    // "&Start" for two players named Ann and Bob.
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
    }
};

TEST_F(KeyboardPlayWindowTest, AWholeTwoPlayerGameIsPlayedWithKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    resizeOuter(4500, 4000);
    windows.dialogScripts["frmPlayers"] = [](QDialog& dialog) {
        QTest::keyClick(dialog.findChild<QWidget*>("Option1(1)"), Qt::Key_Space); // "2 Players"
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "&OK")
                QTest::keyClick(button, Qt::Key_Space);
    };
    press(Qt::Key_N, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(window->gameInProgress());
    ASSERT_TRUE(window->game().state().twoPlayers);
    ASSERT_EQ(board().rows(), 7);
    ASSERT_EQ(board().cols(), 11);
    ASSERT_EQ(QApplication::focusWidget(), boardWidget());
    EXPECT_EQ(cellName(0, 0), "Row 1, column 1, empty");

    // Row by row: a letter, then Right, or at the row's end Down and Home.
    std::string typed;
    for (int i = 0; i < board().squares() && !window->game().finished(); ++i) {
        ASSERT_EQ(boardWidget()->currentCell(), i);
        const bool s = (i / 2) % 2 == 0;
        press(s ? Qt::Key_S : Qt::Key_O);
        typed += s ? 'S' : 'O';
        if (i == 0) {
            EXPECT_EQ(cellName(0, 0), "Row 1, column 1, S");
        }
        if (i % board().cols() + 1 < board().cols()) {
            press(Qt::Key_Right);
        } else {
            press(Qt::Key_Down);
            press(Qt::Key_Home);
        }
    }
    const GameState& state = window->game().state();
    ASSERT_TRUE(window->game().finished());
    std::string onBoard;
    for (int i = 0; i < board().squares(); ++i)
        onBoard += board().at(i) == Letter::S ? 'S' : 'O';
    EXPECT_EQ(onBoard, typed);
    const int lines = state.position.score(Player::One) + state.position.score(Player::Two);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(boardWidget()->matchLineCount(), lines);
    EXPECT_EQ(windows.countTitled("Game Over!"), 1);
    EXPECT_EQ(windows.countTitled("Please select a letter"), 0);
}

TEST_F(KeyboardPlayWindowTest, LetterButtonsTakeTabSpaceAndReturnAndTheFirstArrowGoesBackToTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startGame();
    ASSERT_EQ(QApplication::focusWidget(), boardWidget());
    // Tab goes round the window's controls; both letter buttons are among them.
    for (int i = 0; i < 6 && QApplication::focusWidget() != letterButton(1); ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), letterButton(1));
    press(Qt::Key_Return);
    EXPECT_EQ(window->game().state().currentLetter, Letter::O);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), letterButton(0));
    press(Qt::Key_Space);
    EXPECT_EQ(window->game().state().currentLetter, Letter::S);

    // The first arrow gives the board the keyboard without moving the frame; the next moves it.
    // What a screen reader asking for the focused cell hears, each time the focus arrives or moves:
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(boardWidget());
    std::vector<QString> heard;
    const auto listen = [&] {
        QAccessibleInterface* focused = table->focusChild();
        heard.push_back(focused && focused->state().focused ? focused->text(QAccessible::Name) : QString());
    };
    QObject::connect(boardWidget(), &BoardWidget::currentCellChanged, boardWidget(), listen);
    press(Qt::Key_Right);
    listen();
    ASSERT_EQ(QApplication::focusWidget(), boardWidget());
    EXPECT_EQ(boardWidget()->currentCell(), 0);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(boardWidget()->currentCell(), board().cols() + 1);
    press(Qt::Key_Return);
    EXPECT_EQ(board().at(board().cols() + 1), Letter::S);
    // Screen readers followed the frame, and were told the square's new letter.
    EXPECT_EQ(heard,
              (std::vector<QString>{"Row 1, column 1, empty", "Row 1, column 2, empty", "Row 2, column 2, empty"}));
    EXPECT_EQ(cellName(1, 1), "Row 2, column 2, S");
}

TEST_F(KeyboardPlayWindowTest, ScreenReadersHearEachPlacementAndEachMatchWithTheNewScore)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    ASSERT_TRUE(window->game().state().twoPlayers);
    std::vector<QString> heard;
    QObject::connect(named<Announcer>("lblAnnouncement"), &Announcer::announced,
                     [&](const QString& s) { heard.push_back(s); });
    for (Qt::Key key : {Qt::Key_S, Qt::Key_Right, Qt::Key_O, Qt::Key_Right, Qt::Key_S})
        press(key);
    EXPECT_EQ(heard, (std::vector<QString>{"Ann places S in row 1, column 1.", "Bob places O in row 1, column 2.",
                                           "Ann places S in row 1, column 3.", "Match for Ann, who has 1."}));
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(named<Announcer>("lblAnnouncement"));
    EXPECT_EQ(line->role(), QAccessible::Notification);
    EXPECT_EQ(line->text(QAccessible::Name), "Match for Ann, who has 1.");
    ASSERT_NE(line->textInterface(), nullptr);
    EXPECT_EQ(line->textInterface()->text(0, line->textInterface()->characterCount()), "Match for Ann, who has 1.");
}

TEST_F(KeyboardPlayWindowTest, ScreenReadersHearTheComputersMove)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startGame(false);
    ASSERT_FALSE(window->game().state().twoPlayers);
    std::vector<QString> heard;
    QObject::connect(named<Announcer>("lblAnnouncement"), &Announcer::announced,
                     [&](const QString& s) { heard.push_back(s); });
    press(Qt::Key_O);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_TRUE(heard[0].endsWith(" places O in row 1, column 1.")) << heard[0].toStdString();
    // The computer's square, as the board holds it after its turn.
    int square = 1;
    while (square < board().squares() && board().at(square) == Letter::None)
        ++square;
    ASSERT_LT(square, board().squares());
    const QString letter = board().at(square) == Letter::S ? "S" : "O";
    EXPECT_EQ(heard[1], QStringLiteral("Computer places %1 in row %2, column %3.")
                            .arg(letter)
                            .arg(square / board().cols() + 1)
                            .arg(square % board().cols() + 1));
}

TEST_F(KeyboardPlayWindowTest, ControlsCarryNamesAndTheMenusTheirShortcuts)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    EXPECT_EQ(letterButton(0)->accessibleName(), "Letter S");
    EXPECT_EQ(letterButton(1)->accessibleName(), "Letter O");
    // A button that stays checked is offered as a check box, as Qt offers every checkable button.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(letterButton(0))->role(), QAccessible::CheckBox);
    // Before the first match the captions show the names alone; the number is still read.
    EXPECT_EQ(scoreLabel(1)->accessibleName(), "Ann: 0, to move");
    EXPECT_EQ(scoreLabel(2)->accessibleName(), "Bob: 0");
    window->view().setScoreCaption(Player::Two, "Bob:\r\n12");
    window->view().showTurn(Player::Two);
    EXPECT_EQ(scoreLabel(1)->accessibleName(), "Ann: 0");
    EXPECT_EQ(scoreLabel(2)->accessibleName(), "Bob: 12, to move");
    EXPECT_EQ(menuItem("mnuRestart")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(menuItem("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(menuItem("mnuContents")->shortcut(), QKeySequence(Qt::Key_F1));
}

// The chosen letter is the game's: its button is checked and says so, the other is not, and a
// press the game does not take (the same letter again) leaves them as they are.
TEST_F(KeyboardPlayWindowTest, TheChosenLettersButtonIsCheckedAndReadAsSelected)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startAnnAndBob();
    const auto states = [this] {
        QStringList seen;
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* about = QAccessible::queryAccessibleInterface(letterButton(i));
            seen << about->text(QAccessible::Name) + (about->state().checkable ? " checkable" : "")
                        + (about->state().checked ? " checked" : "");
        }
        return seen.join(" | ");
    };
    EXPECT_EQ(states(), "Letter S checkable | Letter O checkable");
    QTest::mouseClick(letterButton(1), Qt::LeftButton);
    EXPECT_EQ(states(), "Letter S checkable | Letter O, selected checkable checked");
    QTest::mouseClick(letterButton(1), Qt::LeftButton);
    EXPECT_EQ(states(), "Letter S checkable | Letter O, selected checkable checked");
    letterButton(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(states(), "Letter S, selected checkable checked | Letter O checkable");
    EXPECT_EQ(window->game().state().currentLetter, Letter::S);
}

TEST_F(KeyboardPlayWindowTest, LetterButtonsLookAsBeforeOnTheMoversColour)
{
    writeRecord(4, "Player1BackGrnd", "12");
    ASSERT_NO_FATAL_FAILURE(openActive());
    startGame();
    for (int i = 0; i < 2; ++i) {
        const QImage shot = letterButton(i)->grab().toImage();
        EXPECT_EQ(shot.pixelColor(0, 0), QColor(255, 0, 0)) << "button " << i;
        EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(255, 0, 0)) << "button " << i;
        // The piece picture in the middle.
        EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(255, 0, 0)) << "button " << i;
    }
}

TEST_F(KeyboardPlayWindowTest, TheLongestNameWithAThreeDigitScoreFitsItsLabel)
{
    ASSERT_NO_FATAL_FAILURE(openActive());
    startGame();
    const QFont usual = scoreLabel(2)->font();
    window->view().setScoreCaption(Player::One, "WWWWWWWW:\r\n999");
    window->view().setScoreCaption(Player::Two, "MMMMMMMM:\r\n100");
    window->view().showTurn(Player::Two);
    EXPECT_TRUE(captionsThatDoNotFit(*window).isEmpty()) << captionsThatDoNotFit(*window).join("\n").toStdString();
    // A short caption keeps the usual size.
    window->view().setScoreCaption(Player::Two, "Bob:\r\n3");
    EXPECT_EQ(scoreLabel(2)->font().pointSizeF(), usual.pointSizeF());
    EXPECT_LT(scoreLabel(1)->font().pointSizeF(), usual.pointSizeF());
}

} // namespace
} // namespace avix::test
