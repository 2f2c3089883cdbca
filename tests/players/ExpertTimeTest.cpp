// The game's Expert thinks on the clock, on every core it may use, and answers a certain move
// without searching.
#include <chrono>

#include <gtest/gtest.h>

#include "core/LcgRandom.h"
#include "players/ComputerKind.h"
#include "players/ExpertPlayer.h"

using namespace avix;

namespace {

TEST(ExpertTime, TheGamesExpertThinksTwoHundredMillisecondsOnEveryCore)
{
    const ExpertPlayer expert;
    EXPECT_EQ(expert.budget().stop, std::chrono::milliseconds(200));
    EXPECT_GE(expert.budget().placements, ExpertPlayer::kUnlimited);
    EXPECT_EQ(expert.threads(), ExpertPlayer::machineThreads());
}

TEST(ExpertTime, TheEnginesExpertWorksToABudgetWithoutAClock)
{
    EXPECT_EQ(kBudgetWithoutClock.placements, 1'000'000);
    EXPECT_GE(kBudgetWithoutClock.stop, std::chrono::hours(1));
}

struct Certain {
    const char* name;
    int rows, cols, empty;
};
void PrintTo(const Certain& c, std::ostream* os) { *os << c.name; }

class ExpertCertainMove : public ::testing::TestWithParam<Certain> {};

// A board of one square, or the last squares of a larger one: the move is solved at once, with no
// letter placed by a search (a search would take its whole two seconds).
TEST_P(ExpertCertainMove, AnswersWithoutSearching)
{
    const Certain c = GetParam();
    Position position(c.rows, c.cols);
    for (int s = 0; position.emptyCount() > c.empty; ++s)
        position.apply({s, Letter::O});
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::seconds(2)), 2);
    LcgRandom random(1);
    const Move move = expert.choose(position, random);
    EXPECT_TRUE(position.legal(move));
    EXPECT_TRUE(expert.lastReport().exact);
    EXPECT_EQ(expert.lastReport().placements, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, ExpertCertainMove,
                         ::testing::Values(Certain{"OneSquare", 1, 1, 1}, Certain{"LastSquareOf12x20", 12, 20, 1},
                                           Certain{"LastTwoOf7x11", 7, 11, 2},
                                           Certain{"LastThreeOf78x144", 78, 144, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
