// The click cycle through real mouse presses on the board and the letter buttons: choosing a
// letter, placing it, passing the turn, the computer answering inside the same click, and a
// whole game played to its end.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "rules/Board.h"
#include "settings/ConfigRecord.h"
#include "ui/BoardWidget.h"
#include "ui/MessageWindow.h"
#include "MainWindowFixture.h"

namespace avix::test {
namespace {

const QColor kYellow(255, 255, 0); // palette colour 14: Player 1's background here
const QColor kRed(255, 0, 0);      // palette colour 12: Player 2's

const char* const kSelectLetterText = "You must select a letter to use. 'S' or 'O'";
const char* const kMouseButtonsText =
    "Use the Mouse buttons as follows:\r\n\r\n LEFT click   = S\r\n\r\nRIGHT click = O\r\n\r\n"
    "Click 'Use Mouse Buttons' on the 'Options' menu\r\nto go back to using the letter buttons on the form";

// How the players dialog is filled in before its "&OK".
struct Players {
    bool twoPlayers = true;
    QString name1 = "Ann", name2 = "Bob";
    QString wait = "0";
    bool watch = false; // "Message box" instead of "Window"
};

char letterChar(Letter letter) { return letter == Letter::S ? 'S' : letter == Letter::O ? 'O' : '.'; }

// The top-left rows x cols of the board as "S.O|.O.|S.S".
std::string corner(const avix::Board& board, int rows, int cols)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            text += '|';
        for (int c = 0; c < cols; ++c)
            text += letterChar(board.at(r, c));
    }
    return text;
}

// Every S-O-S line on the board, each counted once (from its end nearer the top, or the left).
int linesOnBoard(const avix::Board& board)
{
    int lines = 0;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c)
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}})
                lines += board.letterOrNone(r, c) == Letter::S && board.letterOrNone(r + dr, c + dc) == Letter::O
                         && board.letterOrNone(r + 2 * dr, c + 2 * dc) == Letter::S;
    return lines;
}

// A high score place never written, or written blank.
bool emptyPlace(const settings::ConfigRecord& record)
{
    const auto blank = [](const std::string& field) {
        return field.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
    };
    return blank(record.key) && blank(record.value);
}

class ClickCycleWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        copyPictures();
        writeRecord(1, "piece_map", "");
        writeRecord(4, "Player1Back", "14");
        writeRecord(6, "Player2Back", "12");
    }

    const GameState& state() { return window->game().state(); }
    const avix::Board& board() { return window->game().position().board(); }

    // "&Start", with the players dialog filled in and answered by "&OK".
    void start(const Players& players)
    {
        windows.dialogScripts["frmPlayers"] = [players](QDialog& dialog) {
            const auto child = [&dialog](const char* name) {
                return dialog.findChild<QWidget*>(QString::fromLatin1(name));
            };
            QTest::mouseClick(child(players.twoPlayers ? "Option1(1)" : "Option1(0)"), Qt::LeftButton);
            QTest::mouseClick(child(players.watch ? "Option2" : "Option3"), Qt::LeftButton);
            QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(0)")->lineEdit(), players.name1);
            if (players.twoPlayers)
                QTest::keyClicks(dialog.findChild<QComboBox*>("Combo1(1)")->lineEdit(), players.name2);
            auto* wait = dialog.findChild<QLineEdit*>("WaitTimer");
            wait->clear();
            QTest::keyClicks(wait, players.wait);
            for (auto* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "&OK")
                    QTest::mouseClick(button, Qt::LeftButton);
        };
        menuItem("mnuRestart")->trigger();
        settle();
        ASSERT_TRUE(window->gameInProgress());
        ASSERT_EQ(state().twoPlayers, players.twoPlayers);
        ASSERT_EQ(state().watchComputer, players.watch);
    }

    void chooseLetter(char letter) { QTest::mouseClick(letterButton(letter == 'S' ? 0 : 1), Qt::LeftButton); }
    void place(char letter, int index)
    {
        chooseLetter(letter);
        pressSquare(index);
    }

    bool pointerShowsPiece()
    {
        return boardWidget()->testAttribute(Qt::WA_SetCursor) && boardWidget()->cursor().shape() == Qt::BitmapCursor;
    }
    bool singleBorder(const QLabel* label) { return label->frameShape() == QFrame::Box; }
    QColor colourOf(const QWidget* widget) { return widget->palette().color(QPalette::Window); }
};

// --- Choosing the letter ----------------------------------------------------------------------

struct ButtonCase {
    int button;
    Letter letter;
};
const char* letterName(Letter letter) { return letter == Letter::S ? "S" : "O"; }
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "button " << c.button << ", " << letterName(c.letter); }

class LetterButtonTest : public ClickCycleWindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LetterButtonTest, PlacesTheChosenLetterOnceThenAsksForANewChoice)
{
    const ButtonCase c = GetParam();
    open();
    ASSERT_NO_FATAL_FAILURE(start({}));
    ASSERT_FALSE(pointerShowsPiece());
    QTest::mouseClick(letterButton(c.button), Qt::LeftButton);
    EXPECT_EQ(state().currentLetter, c.letter);
    EXPECT_TRUE(pointerShowsPiece());

    pressSquare(12);
    EXPECT_TRUE(boardWidget()->squareShowsPicture(12));
    EXPECT_EQ(board().at(12), c.letter);
    EXPECT_FALSE(pointerShowsPiece()); // back to the default pointer
    EXPECT_TRUE(windows.boxes.empty());

    pressSquare(13);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].text, kSelectLetterText);
    EXPECT_EQ(windows.boxes[0].title, "Please select a letter");
    EXPECT_EQ(windows.boxes[0].style, MessageStyle::Exclamation);
    EXPECT_FALSE(boardWidget()->squareShowsPicture(13));
    EXPECT_EQ(board().at(13), Letter::None);
    EXPECT_EQ(board().emptySquares(), board().squares() - 1);
}

INSTANTIATE_TEST_SUITE_P(ClickCycle, LetterButtonTest,
                         ::testing::Values(ButtonCase{0, Letter::S}, ButtonCase{1, Letter::O}),
                         [](const auto& info) { return std::string("Button") + letterName(info.param.letter); });

struct MouseCase {
    Qt::MouseButton button;
    Letter letter;
};
std::string buttonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? "LeftButton" : button == Qt::RightButton ? "RightButton" : "MiddleButton";
}
void PrintTo(const MouseCase& c, std::ostream* os)
{
    *os << buttonName(c.button) << " places " << letterName(c.letter);
}

class MouseButtonModeTest : public ClickCycleWindowTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseButtonModeTest, TheButtonPressedChoosesTheLetterAndTheLetterButtonOnlyExplains)
{
    const MouseCase c = GetParam();
    open();
    ASSERT_NO_FATAL_FAILURE(start({}));
    menuItem("mnuUseMouseButtons")->trigger();
    ASSERT_TRUE(state().mouseButtons);

    pressSquare(20, c.button);
    EXPECT_EQ(board().at(20), c.letter);
    EXPECT_TRUE(boardWidget()->squareShowsPicture(20));
    EXPECT_TRUE(windows.boxes.empty());

    QTest::mouseClick(letterButton(0), Qt::LeftButton);
    ASSERT_EQ(windows.boxes.size(), 1u);
    EXPECT_EQ(windows.boxes[0].text, kMouseButtonsText);
    EXPECT_EQ(windows.boxes[0].title, "Mouse Buttons ON");
    EXPECT_EQ(windows.boxes[0].style, MessageStyle::Information);
    EXPECT_EQ(state().currentLetter, Letter::None); // the button chose nothing
    EXPECT_FALSE(pointerShowsPiece());
}

INSTANTIATE_TEST_SUITE_P(ClickCycle, MouseButtonModeTest,
                         ::testing::Values(MouseCase{Qt::LeftButton, Letter::S}, MouseCase{Qt::RightButton, Letter::O},
                                           MouseCase{Qt::MiddleButton, Letter::O}),
                         [](const auto& info) { return buttonName(info.param.button); });

TEST_F(ClickCycleWindowTest, OccupiedSquareIsIgnoredAndTheChosenLetterStaysChosen)
{
    open();
    ASSERT_NO_FATAL_FAILURE(start({}));
    place('S', 0); // Bob to move
    chooseLetter('O');
    pressSquare(0);
    EXPECT_EQ(board().at(0), Letter::S);
    EXPECT_TRUE(boardWidget()->squareShowsPicture(0));
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_EQ(state().position.toMove(), Player::Two);
    EXPECT_TRUE(singleBorder(scoreLabel(2)));
    EXPECT_EQ(state().currentLetter, Letter::O);
    EXPECT_TRUE(pointerShowsPiece());

    pressSquare(1); // the same choice, without a new click on a button
    EXPECT_EQ(corner(board(), 1, 3), "SO.");
    EXPECT_TRUE(windows.boxes.empty());

    // In mouse-button mode too: a press on a letter already down changes nothing.
    menuItem("mnuUseMouseButtons")->trigger();
    pressSquare(1, Qt::LeftButton);
    EXPECT_EQ(corner(board(), 1, 3), "SO.");
    EXPECT_EQ(state().position.toMove(), Player::One);
    EXPECT_TRUE(windows.boxes.empty());
}

// --- The turn between two players -------------------------------------------------------------

TEST_F(ClickCycleWindowTest, ScoringPlacementKeepsTheTurnAndAnyOtherPassesIt)
{
    struct Step {
        char letter;
        int square;   // on 11 columns: 11 is row 2, column 1 (counted from 1)
        Player mover; // who is to move after it
        const char *caption1, *caption2;
    };
    const Step steps[] = {
        {'S', 0, Player::Two, "Ann:", "Bob:"},
        {'S', 2, Player::One, "Ann:", "Bob:"},
        {'O', 1, Player::One, "Ann:\n 1", "Bob:"}, // S O S across: Ann plays again
        {'S', 22, Player::Two, "Ann:\n 1", "Bob:"},
        {'O', 11, Player::Two, "Ann:\n 1", "Bob:\n 1"}, // S O S down: Bob plays again
        {'O', 13, Player::One, "Ann:\n 1", "Bob:\n 1"},
    };
    open();
    resizeOuter(4500, 4000);
    ASSERT_NO_FATAL_FAILURE(start({}));
    ASSERT_EQ(board().cols(), 11);
    int matches = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.letter) + " on " + std::to_string(s.square));
        place(s.letter, s.square);
        const bool one = s.mover == Player::One;
        EXPECT_EQ(state().position.toMove(), s.mover);
        EXPECT_EQ(singleBorder(scoreLabel(1)), one);
        EXPECT_EQ(singleBorder(scoreLabel(2)), !one);
        const QColor colour = one ? kYellow : kRed;
        EXPECT_EQ(colourOf(named("Toolbar")), colour);
        EXPECT_EQ(colourOf(letterButton(0)), colour);
        EXPECT_EQ(colourOf(letterButton(1)), colour);
        // The caption's line break shows as the label's own.
        EXPECT_EQ(scoreLabel(1)->text().toStdString(), s.caption1);
        EXPECT_EQ(scoreLabel(2)->text().toStdString(), s.caption2);
        matches = state().position.score(Player::One) + state().position.score(Player::Two);
        EXPECT_EQ(boardWidget()->matchLineCount(), matches);
    }
    EXPECT_EQ(corner(board(), 3, 3), "SOS|O.O|S..");
    EXPECT_EQ(matches, 2);
    EXPECT_TRUE(windows.boxes.empty());
}

// --- The computer's answer ------------------------------------------------------------------

struct ComputerCase {
    bool watch;
    const char* wait; // as typed in the players dialog
    int phaseMs;
};
// "WatchWait2": the watch mode and the wait as typed.
std::string computerCaseName(const ComputerCase& c)
{
    return std::string(c.watch ? "Watch" : "NoWatch") + "Wait" + c.wait;
}
void PrintTo(const ComputerCase& c, std::ostream* os) { *os << computerCaseName(c); }

class ComputerAnswerTest : public ClickCycleWindowTest, public ::testing::WithParamInterface<ComputerCase> {};

TEST_P(ComputerAnswerTest, AnswersWithinTheSameClickAnnouncesAndBlinks)
{
    const ComputerCase c = GetParam();
    open();
    Players players;
    players.twoPlayers = false;
    players.watch = c.watch;
    players.wait = c.wait;
    ASSERT_NO_FATAL_FAILURE(start(players));
    scheduler.waits.clear();
    windows.boxes.clear();
    // At the search and at every wait: how many squares show a picture, and how many waits
    // had been asked for by then, this one included.
    std::vector<std::pair<int, int>> waits;
    QString moveWindowText; // the move window's text through the blink's first phase
    scheduler.onWait = [&] {
        int shown = 0;
        for (int i = 0; i < board().squares(); ++i)
            shown += boardWidget()->squareShowsPicture(i);
        waits.emplace_back(shown, static_cast<int>(scheduler.waits.size()));
        if (scheduler.waits.size() == 1 && window->messageWindow().isLoaded())
            moveWindowText = window->messageWindow().txtmessage->text();
    };

    place('S', 0);
    scheduler.onWait = nullptr;

    std::vector<int> placed;
    for (int i = 1; i < board().squares(); ++i)
        if (board().at(i) != Letter::None)
            placed.push_back(i);
    ASSERT_EQ(placed.size(), 1u) << "one S alone cannot be scored on, so the computer places once";
    const int square = placed[0];
    const std::string down = std::to_string(board().rowOf(square) + 1),
                      across = std::to_string(board().colOf(square) + 1);
    EXPECT_TRUE(boardWidget()->squareShowsPicture(square)); // the blink ends on the letter
    EXPECT_EQ(state().position.toMove(), Player::One);
    EXPECT_TRUE(singleBorder(scoreLabel(1)));

    if (c.watch) {
        ASSERT_EQ(windows.boxes.size(), 1u);
        EXPECT_EQ(windows.boxes[0].text, std::string("  I am placing an: '") + letterChar(board().at(square)) + "'\r\n"
                                             + "           in square: " + std::to_string(square + 1) + "\r\n\r\n"
                                             + "   which is Down: " + down + "\r\n" + "             Across: " + across
                                             + "\r\n\r\n" + " This is 0 matches in a row!");
        EXPECT_EQ(windows.boxes[0].title, ""); // no title of its own: the program's
        EXPECT_EQ(windows.boxes[0].style, MessageStyle::Plain);
        EXPECT_TRUE(moveWindowText.isEmpty());
    } else {
        EXPECT_TRUE(windows.boxes.empty());
        EXPECT_EQ(moveWindowText.toStdString(),
                  "   My Move is Down: " + down + "\n                 Across: " + across + "\nClick me to pause");
        // A move window that never closes by itself (wait 0) keeps showing the move; one with a
        // time has closed by the end of its turn.
        EXPECT_EQ(window->messageWindow().isLoaded(), c.phaseMs == 0);
    }
    // The computer's search, then the letter with its announcement for a phase, and off, on,
    // off, on, off, each for a phase; at a wait time of 0 one turn of the event loop and no blink.
    std::vector<std::pair<int, int>> expected{{1, 0}, {2, 1}};
    if (c.phaseMs > 0)
        for (int phase = 2; phase <= 6; ++phase)
            expected.emplace_back(phase % 2 ? 2 : 1, phase);
    EXPECT_EQ(scheduler.waits, std::vector<int>(c.phaseMs > 0 ? 6 : 1, c.phaseMs));
    EXPECT_EQ(waits, expected);
}

INSTANTIATE_TEST_SUITE_P(ClickCycle, ComputerAnswerTest,
                         ::testing::Values(ComputerCase{false, "2", 400}, ComputerCase{false, "0", 0},
                                           ComputerCase{true, "2", 400}, ComputerCase{true, "0", 0}),
                         [](const auto& info) { return computerCaseName(info.param); });

// --- A whole game -----------------------------------------------------------------------------

// Against the computer: every turn still starts with a real press, the computer fills squares
// inside those presses (so the last square may well be its own), and the entry gains its level.
TEST_F(ClickCycleWindowTest, WholeGameAgainstTheComputerEndsWithTheResultAndTheHighScoreList)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(AVIX_PROGRAM_DIR))
        if (entry.path().extension() == ".wav")
            fs::copy_file(entry.path(), fs::path(folder.path()) / entry.path().filename());
    open();
    resizeOuter(4500, 4000);
    Players players;
    players.twoPlayers = false;
    ASSERT_NO_FATAL_FAILURE(start(players));
    ASSERT_EQ(board().rows(), 7);
    ASSERT_EQ(board().cols(), 11);

    int presses = 0;
    while (!window->game().finished() && presses < board().squares()) {
        int square = 0;
        while (board().at(square) != Letter::None)
            ++square;
        place(presses % 2 == 0 ? 'S' : 'O', square);
        ++presses;
    }
    ASSERT_TRUE(window->game().finished());
    EXPECT_TRUE(board().full());
    const int you = state().position.score(Player::One), computer = state().position.score(Player::Two);
    EXPECT_EQ(you + computer, linesOnBoard(board()));
    EXPECT_EQ(boardWidget()->matchLineCount(), you + computer);

    ASSERT_EQ(windows.boxes.size(), 2u); // nothing before the result and the thanks
    // The generator starts from the same state in every run, so this game has a winner.
    ASSERT_NE(you, computer);
    const std::string winner = you > computer ? "Ann" : "Computer", loser = you > computer ? "Computer" : "Ann";
    const int high = std::max(you, computer), low = std::min(you, computer);
    EXPECT_EQ(windows.boxes[0].text, " " + winner + " is the WINNER with " + std::to_string(high) + " matches!\r\n\r\n"
                                         + " Sorry " + loser + " you only made " + std::to_string(low)
                                         + " matches :(\r\n\r\n " + winner + " is ranked #1");
    EXPECT_EQ(windows.boxes[0].title, "Game Over!");
    EXPECT_EQ(windows.boxes[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(windows.boxes[1].text, "Thanks for Playing Avix. If you enjoyed it please purchase it!\r\n\r\n"
                                     "Start the game again for another round of Avix.");
    EXPECT_EQ(windows.boxes[1].title, "Game Over");
    EXPECT_EQ(windows.boxes[1].style, MessageStyle::Information);
    EXPECT_EQ(windows.dialogsRun, (std::vector<std::string>{"avix::PlayersDialog", "avix::HighScoreWindow"}));
    EXPECT_EQ(windows.endProgramCalls, 1);
    EXPECT_FALSE(window->isVisible());

    // A sound for each scoring placement, not waited for; then three played to their end.
    std::vector<bool> waited;
    for (const std::string& call : media.calls)
        if (call.rfind("play(", 0) == 0)
            waited.push_back(call.size() > 7 && call.compare(call.size() - 7, 7, ", wait)") == 0);
    ASSERT_GT(waited.size(), 3u);
    EXPECT_EQ(std::vector<bool>(waited.begin(), waited.end() - 3), std::vector<bool>(waited.size() - 3, false));
    EXPECT_EQ(std::vector<bool>(waited.end() - 3, waited.end()), std::vector<bool>(3, true));

    const std::string entry = " Winner: " + winner + ", Loser: " + loser + ". Grid was - 7 X 11 - Difficulty: High";
    EXPECT_EQ(readRecord(8), settings::ConfigRecord::make(entry, std::to_string(high)));
    for (int r = 9; r <= 17; ++r)
        EXPECT_TRUE(emptyPlace(readRecord(r))) << "record " << r;
}

} // namespace
} // namespace avix::test
