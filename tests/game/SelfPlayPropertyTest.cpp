// Whole games played by the engine alone: every line scored once, the turn passed exactly right.
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "support/CaseNames.h"

using namespace avix;
using namespace avix::test;

namespace {

enum class Players { TwoPeople, PersonAgainstComputer, ComputerAgainstComputer };

struct Placement {
    int lines = 0;  // match lines drawn before the next placement
    int passes = 0; // turns passed before the next placement
};

// Reads the placements out of the view's calls: a square's first picture is its placement
// (the blink clears and shows it again).
std::vector<Placement> placementsOf(const FakeGameView& view, int squares)
{
    std::vector<Placement> placements;
    std::vector<bool> placed(static_cast<std::size_t>(squares), false);
    for (const std::string& e : view.events) {
        std::istringstream in(e);
        std::string what;
        in >> what;
        if (what == "showSquare") {
            int index = 0;
            std::string letter;
            in >> index >> letter;
            if (letter != "-" && !placed[static_cast<std::size_t>(index)]) {
                placed[static_cast<std::size_t>(index)] = true;
                placements.emplace_back();
            }
        } else if (!placements.empty() && what == "line") {
            ++placements.back().lines;
        } else if (!placements.empty() && what == "turn") {
            ++placements.back().passes;
        }
    }
    return placements;
}

// One player's press: a random empty square and letter, or the computer's own choice.
void press(GameHarness& h, bool byComputer, std::mt19937& person)
{
    if (byComputer) {
        const std::optional<Move> move = h.chooseComputerMove();
        ASSERT_TRUE(move);
        h.game.pressSquare(move->square, move->letter);
        return;
    }
    const Board& b = h.board();
    int index = static_cast<int>(person() % static_cast<unsigned>(b.squares()));
    while (b.at(index) != Letter::None)
        index = (index + 1) % b.squares();
    h.press(index, person() % 2 == 0);
}

const char* nameOf(Players players)
{
    switch (players) {
    case Players::TwoPeople: return "TwoPeople";
    case Players::PersonAgainstComputer: return "PersonAgainstComputer";
    case Players::ComputerAgainstComputer: return "ComputerAgainstComputer";
    }
    return "";
}
void PrintTo(Players players, std::ostream* os) { *os << nameOf(players); }

using Param = std::tuple<Players, bool>;

class SelfPlay : public ::testing::TestWithParam<Param> {};

TEST_P(SelfPlay, ScoresEveryLineOnceAndPassesTheTurnOnlyAfterNothingScored)
{
    const auto [players, soundDraws] = GetParam();
    const std::pair<int, int> sizes[] = {{1, 3}, {1, 4}, {3, 1}, {2, 2}, {3, 3}, {4, 5}, {7, 11}, {16, 20}, {27, 48}};
    std::mt19937 person(7);
    for (const auto& [rows, cols] : sizes)
        for (int game = 0; game < (rows * cols > 500 ? 2 : 12); ++game) {
            GameHarness h(soundDraws);
            h.random = ScriptedRandom({}, person());
            h.game.setUpBoard(rows, cols);
            h.view.clearRecords();
            h.game.setMouseButtons(true);
            h.game.setTwoPlayers(players == Players::TwoPeople);
            h.game.setLevel(kLevels[static_cast<std::size_t>(game % 3)].level);
            h.clock.secondsNow = game * 7 % 60;

            for (int presses = 0; !h.game.finished(); ++presses) {
                ASSERT_LT(presses, rows * cols + 1) << "the game must end when the board is full";
                const bool playerOne = h.state().position.toMove() == Player::One;
                press(h, players == Players::ComputerAgainstComputer && playerOne, person);
                if (HasFatalFailure())
                    return;
            }

            const Board& board = h.board();
            const std::string where = std::to_string(rows) + "x" + std::to_string(cols) + " game "
                                      + std::to_string(game);
            ASSERT_TRUE(board.full()) << where;
            const int lines = countLines(board);
            EXPECT_EQ(h.state().position.score(Player::One) + h.state().position.score(Player::Two), lines) << where;
            EXPECT_EQ(static_cast<int>(h.view.lines.size()), lines) << where;
            std::set<std::tuple<float, float, float, float>> distinct;
            for (const auto& drawn : h.view.lines) {
                const auto& l = drawn.line;
                distinct.insert(std::min(std::tuple{l.x1, l.y1, l.x2, l.y2}, std::tuple{l.x2, l.y2, l.x1, l.y1}));
            }
            EXPECT_EQ(static_cast<int>(distinct.size()), lines) << "every line drawn exactly once, " << where;

            const std::vector<Placement> placements = placementsOf(h.view, board.squares());
            ASSERT_EQ(static_cast<int>(placements.size()), board.squares()) << where;
            for (std::size_t i = 0; i + 1 < placements.size(); ++i)
                ASSERT_EQ(placements[i].passes, placements[i].lines == 0 ? 1 : 0) << where << " placement " << i;
            EXPECT_EQ(placements.back().passes, 0) << where;
            EXPECT_EQ(h.view.programEnds, 1) << where;
        }
}

INSTANTIATE_TEST_SUITE_P(Games, SelfPlay,
                         ::testing::Combine(::testing::Values(Players::TwoPeople, Players::PersonAgainstComputer,
                                                              Players::ComputerAgainstComputer),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return nameOf(std::get<0>(info.param))
                                    + withOrWithout(std::get<1>(info.param), "SoundDraws");
                         });

} // namespace
