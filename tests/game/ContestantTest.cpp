// The game asks the side on turn for its move: any player can take the computer's side, and the
// players dialog's choice is taken as the dialog leaves it.
#include <deque>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace avix;
using namespace avix::test;

namespace {

// A computer side that plays the moves it is given and notes what it was asked with.
class ScriptedComputer final : public Contestant {
public:
    explicit ScriptedComputer(std::deque<TurnChoice> moves) : moves_(std::move(moves)) {}
    bool isComputer() const override { return true; }
    TurnChoice chooseMove(const Position& position, Level level, Random&) override
    {
        asked.push_back({rowsOf(position.board()), position.toMove(), level});
        if (moves_.empty())
            return {};
        const TurnChoice next = moves_.front();
        moves_.pop_front();
        return next;
    }

    void ponder(const Position& position) override { pondered.push_back(rowsOf(position.board())); }
    void stopPondering() override { ++stops; }

    struct Question {
        std::string rows;
        Player toMove;
        Level level;
    };
    std::vector<Question> asked;
    std::vector<std::string> pondered; // the positions it was asked to think on
    int stops = 0;

private:
    std::deque<TurnChoice> moves_;
};

// A side that throws on the worker thread the first `failures` times it is asked (out of
// memory, say), and then places on the first empty square.
class FailingComputer final : public Contestant {
public:
    explicit FailingComputer(int failures) : failures_(failures) {}
    bool isComputer() const override { return true; }
    TurnChoice chooseMove(const Position& position, Level, Random&) override
    {
        ++asked;
        if (failures_-- > 0)
            throw std::bad_alloc();
        for (int i = 0; i < position.squares(); ++i)
            if (position.at(i) == Letter::None)
                return {{i, Letter::O}, false};
        return {};
    }
    int asked = 0;

private:
    int failures_;
};

TEST(Contestant, AComputerSideThatThrowsShowsTheErrorBoxAndPlayGoesOn)
{
    GameHarness h;
    FailingComputer computer(1);
    h.game.setComputerPlayer(computer);
    h.load("....|....");
    h.playComputer(Level::High);
    h.game.setMouseButtons(true);
    h.press(5);
    ASSERT_EQ(h.view.boxes.size(), 1u);
    EXPECT_EQ(h.view.boxes[0].text.rfind(" 1001: std::bad_alloc\r\n\r\nError\r\n\r\n", 0), 0u) << h.view.boxes[0].text;
    EXPECT_NE(h.view.boxes[0].text.find("Continuing program execution"), std::string::npos);
    EXPECT_EQ(rowsOf(h.board()), "....|.S..") << "the person's letter stands, the computer placed nothing";
    EXPECT_FALSE(h.game.computerMoving());
    EXPECT_EQ(h.game.stage(), Game::Stage::PersonToMove);

    h.press(6); // the turn is still the computer's: the next press lets it take it again
    EXPECT_EQ(computer.asked, 2);
    EXPECT_EQ(rowsOf(h.board()), "O...|.S..");
    EXPECT_EQ(h.state().position.toMove(), Player::One);
    EXPECT_EQ(h.view.boxes.size(), 1u);
}

TEST(Contestant, AHintWhoseSearchThrowsShowsTheErrorBoxAndNoHint)
{
    GameHarness h;
    FailingComputer computer(1);
    h.game.setComputerPlayer(computer);
    h.load("S.S|...");
    h.game.hint();
    ASSERT_EQ(h.view.boxes.size(), 1u);
    EXPECT_NE(h.view.boxes[0].text.find("std::bad_alloc"), std::string::npos);
    EXPECT_TRUE(h.view.hints.empty());
    EXPECT_FALSE(h.state().practice);
    EXPECT_FALSE(h.game.hinting());
}

TEST(Contestant, TheComputersSideIsPlayedByThePlayerTheGameIsGiven)
{
    GameHarness h;
    ScriptedComputer computer({{{1, Letter::O}, true}, {{5, Letter::S}, false}});
    h.game.setComputerPlayer(computer);
    h.load("S.S|...");
    h.playComputer(Level::Low);
    h.game.setMouseButtons(true);
    h.game.setWaitWindowTime(1.0f);
    h.press(3, false); // an O with no line: the computer's turn

    ASSERT_EQ(computer.asked.size(), 2u) << "asked again after its line, not after the turn passed";
    EXPECT_EQ(computer.asked[0].rows, "S.S|O..");
    EXPECT_EQ(computer.asked[0].toMove, Player::Two);
    EXPECT_EQ(computer.asked[0].level, Level::Low);
    EXPECT_EQ(computer.asked[1].rows, "SOS|O..");
    EXPECT_EQ(rowsOf(h.board()), "SOS|O.S");
    EXPECT_EQ(h.state().position.score(Player::Two), 1);
    EXPECT_EQ(h.view.soundRequests, 2) << "the search's trial and the line itself";
    EXPECT_EQ(h.view.moveMessages.size(), 2u) << "each computer move is announced";
    EXPECT_EQ(h.scheduler.waits, std::vector<int>(2 * 6, 200)) << "and blinked, six phases each";
    EXPECT_EQ(h.view.turns, (std::vector<Player>{Player::Two, Player::One}));
}

// After the computer's move the person is on turn: the computer thinks on the person's position
// until a press, an undo, a hint or a new game stops it.
TEST(Contestant, TheComputerThinksOnThePersonsTimeUntilTheNextCommand)
{
    GameHarness h;
    ScriptedComputer computer({{{5, Letter::O}, false}, {{4, Letter::O}, false}});
    h.game.setComputerPlayer(computer);
    h.load("....|....");
    h.playComputer(Level::Expert);
    h.game.setMouseButtons(true);
    h.game.setWaitWindowTime(0);
    h.press(0);
    ASSERT_EQ(rowsOf(h.board()), "S...|.O..");
    EXPECT_EQ(computer.pondered, std::vector<std::string>{"S...|.O.."});
    struct Command {
        const char* name;
        std::function<void()> run;
    };
    const Command commands[] = {{"hint", [&] { h.game.hint(); }},
                                {"undo", [&] { h.game.undo(); }},
                                {"press", [&] { h.press(1); }},
                                {"new game", [&] { h.load("....|...."); }}};
    for (const Command& c : commands) {
        const int before = computer.stops;
        c.run();
        EXPECT_GT(computer.stops, before) << c.name;
    }
}

TEST(Contestant, AComputerWithNoMoveEndsTheCycleAndChangesNothing)
{
    GameHarness h;
    ScriptedComputer computer({});
    h.game.setComputerPlayer(computer);
    h.load("....");
    h.playComputer(Level::High);
    h.game.setMouseButtons(true);
    h.press(0);
    EXPECT_EQ(computer.asked.size(), 1u);
    EXPECT_EQ(rowsOf(h.board()), "S...");
    EXPECT_FALSE(h.game.computerMoving());
    EXPECT_TRUE(h.view.moveMessages.empty());
}

// The letter shows at once, but a computer move counts only once its blink is over: a game
// closed meanwhile ends with the score as it stood.
TEST(Contestant, AGameClosedDuringAComputerMoveEndsWithTheScoreBeforeIt)
{
    GameHarness h;
    ScriptedComputer computer({{{1, Letter::O}, true}});
    h.game.setComputerPlayer(computer);
    h.load("S.S|...");
    h.playComputer(Level::High);
    h.game.setMouseButtons(true);
    h.game.setWaitWindowTime(1.0f);
    h.scheduler.onWait = [&] {
        if (h.scheduler.waits.size() == 2) // the blink's second phase
            h.game.endGame();
    };
    h.press(3, false);
    EXPECT_EQ(h.view.programEnds, 1);
    EXPECT_EQ(h.game.result().score2, 0);
    EXPECT_TRUE(h.view.lines.empty());
    EXPECT_EQ(h.view.events.back(), "endProgram");
}

TEST(Contestant, ThePlayersChoiceCountsItsLevelAndWatchModeHoweverTheDialogClosed)
{
    for (bool confirmed : {true, false}) {
        GameHarness h;
        PlayersChoice choice;
        choice.level = Level::Medium;
        choice.watchComputer = true;
        choice.confirmed = confirmed;
        choice.twoPlayers = false;
        choice.player1Name = "Ann";
        choice.player2Name = "Computer";
        choice.waitWindowTime = 1.5f;
        h.game.choosePlayers(choice);
        EXPECT_EQ(h.state().level, Level::Medium) << confirmed;
        EXPECT_TRUE(h.state().watchComputer) << confirmed;
        EXPECT_EQ(h.state().twoPlayers, !confirmed) << confirmed;
        EXPECT_EQ(h.state().player1Name, confirmed ? "Ann" : " AB");
        EXPECT_EQ(h.state().player2Name, confirmed ? "Computer" : "CD  ");
        EXPECT_FLOAT_EQ(h.state().waitWindowTime, confirmed ? 1.5f : 0.0f);
    }
}

} // namespace
