// A short tournament: the Expert beats the yardsticks, each side starts half the games, and the
// figures do not depend on how many threads play them.
#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "tournament/Tournament.h"

using namespace avix;
using namespace avix::tournament;

namespace {

Entry slice(ComputerKind a, ComputerKind b)
{
    Entry entry;
    entry.a = a;
    entry.b = b;
    entry.rows = 7;
    entry.cols = 11;
    entry.games = 16;
    entry.threads = 4;
    entry.budget = {test::kTestBudget.placements, std::chrono::hours(24)};
    return entry;
}

TEST(Tournament, EachSideMovesFirstInHalfTheGamesFromTheSameSeeds)
{
    int aFirst = 0;
    for (int g = 0; g < 10; ++g)
        aFirst += aMovesFirst(g);
    EXPECT_EQ(aFirst, 5);
    EXPECT_EQ(seedOf(1, 4), seedOf(1, 5));
    EXPECT_NE(seedOf(1, 4), seedOf(1, 6));
}

TEST(Tournament, ExpertBeatsHighInEveryGameOfASlice)
{
    const Result r = run(slice(Level::Expert, Level::High));
    EXPECT_EQ(r.games, 16);
    EXPECT_EQ(r.wins, 16);
    EXPECT_GT(r.meanDifference(), 10);
}

TEST(Tournament, ExpertBeatsTheSafePlayerInASlice)
{
    const Result r = run(slice(Level::Expert, Planner::Safe));
    EXPECT_EQ(r.wins + r.draws + r.losses, 16);
    EXPECT_GE(r.wins, 14);
    // Sixteen games tell wins apart better than margins: a game won by one or by eleven moves
    // this mean by 0.6.
    EXPECT_GE(r.meanDifference(), 2);
}

TEST(Tournament, TheFiguresDoNotDependOnTheThreads)
{
    Entry entry = slice(Planner::Safe, Planner::Parity);
    entry.threads = 1;
    const Result one = run(entry);
    entry.threads = 5;
    const Result five = run(entry);
    EXPECT_EQ(one.wins, five.wins);
    EXPECT_EQ(one.losses, five.losses);
    EXPECT_EQ(one.scoreDifference, five.scoreDifference);
}

TEST(Tournament, PlaysTheExpertAtATimeAMoveWhenGivenOne)
{
    Entry entry = slice(Level::Expert, Level::High);
    entry.games = 4;
    entry.movetimeMs = 5;
    const Result r = run(entry);
    EXPECT_EQ(r.wins + r.draws + r.losses, 4);
    EXPECT_GT(r.wins, r.losses);
    EXPECT_NE(summary(entry, r).find("the Expert at 5 ms a move"), std::string::npos);
}

// One Expert against another: side b searches on its own work or time, a on the entry's.
TEST(Tournament, GivesTheSecondExpertItsOwnWorkOrTime)
{
    Entry entry = slice(Level::Expert, Level::Expert);
    entry.bBudget = ExpertPlayer::Budget{1000, std::chrono::hours(24)};
    EXPECT_EQ(expertBudget(entry).placements, test::kTestBudget.placements);
    EXPECT_EQ(expertBudget(entry, true).placements, 1000);
    entry.bMovetimeMs = 7;
    EXPECT_EQ(expertBudget(entry, true).stop, std::chrono::milliseconds(7));
    EXPECT_EQ(expertBudget(entry).placements, test::kTestBudget.placements);
    entry.games = 2;
    EXPECT_NE(summary(entry, run(entry)).find("b's Expert at 7 ms a move"), std::string::npos);
}

TEST(Tournament, LetsTheExpertPonderOnTheOtherSidesTime)
{
    Entry entry = slice(Level::Expert, Level::High);
    entry.games = 2;
    entry.movetimeMs = 2;
    entry.ponderMs = 2;
    const Result r = run(entry);
    EXPECT_EQ(r.wins, 2);
    EXPECT_NE(summary(entry, r).find("a pondering 2 ms on b's time"), std::string::npos);
}

TEST(Tournament, SummaryNamesEveryFigure)
{
    Entry entry = slice(Planner::Safe, Level::High);
    entry.games = 2;
    const std::string text = summary(entry, run(entry));
    for (const char* word : {"games 2", "wins ", "draws ", "losses ", "mean score difference "})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

} // namespace
