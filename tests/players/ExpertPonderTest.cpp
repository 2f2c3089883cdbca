// The Expert's pondering: it stops when told, whatever it is doing, and what it finds is used for
// the very position it searched and no other.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "core/LcgRandom.h"
#include "players/ComputerSide.h"
#include "players/ExpertPlayer.h"
#include "players/SafePlayer.h"
#include "support/HangGuard.h"

using namespace avix;

namespace {

// A board of 7 x 11 a few safe moves in, with safe squares left: the tree search's part of a game.
Position openingPosition(int placements)
{
    LcgRandom random(17);
    Position position(7, 11);
    for (int k = 0; k < placements; ++k)
        position.apply(SafePlayer::choose(position, random));
    return position;
}

// Waits, a bounded number of times, for pondering to begin; false if it never does.
bool waitUntilStarted(const ExpertPlayer& expert)
{
    for (int k = 0; k < 20000 && !expert.ponderingStarted(); ++k)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    return expert.ponderingStarted();
}

// Every position one placement of the player on turn leads to, where that placement passes the turn.
std::vector<Position> replies(const Position& position)
{
    std::vector<Position> next;
    for (int s = 0; s < position.squares(); ++s)
        for (Letter letter : {Letter::S, Letter::O})
            if (position.at(s) == Letter::None) {
                Position p = position;
                if (p.apply({s, letter}).lines() == 0)
                    next.push_back(p);
            }
    return next;
}

TEST(ExpertPonder, StopsWhenToldInTheMiddleOfASearch)
{
    // Each search given ten minutes: only the stop can end one.
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::minutes(10)), 2);
    const Position position = openingPosition(6);
    expert.ponder(position);
    ASSERT_TRUE(waitUntilStarted(expert));
    expert.stopPondering();
    // Returns only once the pondering has ended: were it not told, after ten minutes a search.
    expert.finishPondering();
    for (const Position& next : replies(position))
        EXPECT_FALSE(expert.hasPondered(next));
    // The Expert answers at once afterwards, its own threads free again.
    expert.setBudget(ExpertPlayer::timeOnly(std::chrono::milliseconds(5)));
    LcgRandom random(3);
    EXPECT_TRUE(position.legal(expert.choose(position, random)));
}

// A move asked for while pondering is under way is told apart by its own cancel: set while the
// pondering still ran, it calls the move's search off at once (with ten minutes a search, only
// the cancel can end it).
TEST(ExpertPonder, AMoveAskedForWhilePonderingIsCalledOffByItsOwnCancel)
{
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::minutes(10)), 2);
    const Position position = openingPosition(6);
    expert.ponder(position);
    ASSERT_TRUE(waitUntilStarted(expert));
    const std::atomic<bool> cancel{true};
    expert.setCancel(&cancel);
    const test::HangGuard guard("a move called off while the Expert pondered", std::chrono::seconds(60));
    LcgRandom random(3);
    EXPECT_TRUE(position.legal(expert.choose(position, random)));
}

TEST(ExpertPonder, UsesWhatItFoundOnlyForThePositionItSearched)
{
    ExpertPlayer expert(ExpertPlayer::timeOnly(std::chrono::milliseconds(5)), 1);
    const Position position = openingPosition(6);
    expert.ponder(position);
    expert.finishPondering();
    const std::vector<Position> next = replies(position);
    const Position* pondered = nullptr;
    const Position* other = nullptr;
    for (const Position& p : next)
        (expert.hasPondered(p) ? pondered : other) = &p;
    ASSERT_NE(pondered, nullptr);
    ASSERT_NE(other, nullptr);
    // The same letters with another score, or another player on turn, are other positions.
    EXPECT_FALSE(expert.hasPondered(Position(pondered->board(), pondered->score(Player::One) + 1,
                                             pondered->score(Player::Two), pondered->toMove())));
    EXPECT_FALSE(expert.hasPondered(
        Position(pondered->board(), pondered->score(Player::One), pondered->score(Player::Two), position.toMove())));
    LcgRandom random(3);
    EXPECT_TRUE(other->legal(expert.choose(*other, random)));
    EXPECT_FALSE(expert.lastReport().pondered);
    EXPECT_TRUE(pondered->legal(expert.choose(*pondered, random)));
    EXPECT_TRUE(expert.lastReport().pondered);
}

TEST(ExpertPonder, DoesNotPonderOnAWorkBudget)
{
    // On a work budget a choice depends on the position alone: nothing found before may change it.
    ExpertPlayer expert(ExpertPlayer::Budget{20000, std::chrono::hours(1)});
    const Position position = openingPosition(6);
    expert.ponder(position);
    expert.finishPondering();
    EXPECT_FALSE(expert.ponderingStarted());
}

TEST(ExpertPonder, TheComputerSidePondersOnlyOnceItHasPlayedAsTheExpert)
{
    ComputerSide side(ExpertPlayer::timeOnly(std::chrono::milliseconds(5)), 1);
    const Position position = openingPosition(6);
    LcgRandom random(3);
    side.chooseMove(position, Level::High, random);
    side.ponder(position);
    side.expert().finishPondering();
    EXPECT_FALSE(side.expert().ponderingStarted());
    side.chooseMove(position, Level::Expert, random);
    side.ponder(position);
    EXPECT_TRUE(waitUntilStarted(side.expert()));
    side.stopPondering();
    side.expert().finishPondering();
}

} // namespace
