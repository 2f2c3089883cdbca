// The Expert's helper threads: kept from move to move, a refused one leaving the move to those
// that started, let go cleanly while parked, and never running above the thread that asks.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/LcgRandom.h"
#include "players/ExpertPlayer.h"
#include "players/SearchThreads.h"
#include "rules/Position.h"

using namespace avix;

namespace {

// The work, not the clock, ends each search, so that a busy machine changes nothing.
ExpertPlayer::Budget workOnly(long long placements) { return {placements, std::chrono::hours(1)}; }

// Plays `moves` moves of the Expert from the empty 12 x 20 board, where each searches on every
// thread it is given.
void playMoves(ExpertPlayer& expert, int moves)
{
    Position position(12, 20);
    LcgRandom random(5);
    for (int k = 0; k < moves; ++k) {
        const Move move = expert.choose(position, random);
        ASSERT_TRUE(position.apply(move).placed);
    }
}

struct KeptThreads {
    int threads;
    int moves;
};
void PrintTo(const KeptThreads& k, std::ostream* os) { *os << k.threads << " threads, " << k.moves << " moves"; }

class ExpertHelpers : public ::testing::TestWithParam<KeptThreads> {};

TEST_P(ExpertHelpers, StartsEachHelperOnceForAllItsMoves)
{
    const KeptThreads k = GetParam();
    ExpertPlayer expert(workOnly(4000), k.threads);
    EXPECT_EQ(expert.threadsStarted(), 0) << "none before a move wants them";
    playMoves(expert, k.moves);
    EXPECT_EQ(expert.lastReport().threads, k.threads);
    EXPECT_EQ(expert.threadsStarted(), k.threads - 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, ExpertHelpers,
                         ::testing::Values(KeptThreads{1, 2}, KeptThreads{2, 2}, KeptThreads{2, 5}, KeptThreads{4, 3}));

TEST(ExpertHelpers, StartsThemWhenToldHowManyAheadOfTheFirstMove)
{
    ExpertPlayer expert(workOnly(4000));
    expert.setThreads(3);
    EXPECT_EQ(expert.threadsStarted(), 2);
    playMoves(expert, 2);
    EXPECT_EQ(expert.lastReport().threads, 3);
    EXPECT_EQ(expert.threadsStarted(), 2);
}

TEST(ExpertHelpers, GoesOnMovingWithItsHelpersOnceMoved)
{
    ExpertPlayer first(workOnly(4000), 2);
    playMoves(first, 1);
    ExpertPlayer second(std::move(first));
    playMoves(second, 1);
    EXPECT_EQ(second.lastReport().threads, 2);
    EXPECT_EQ(second.threadsStarted(), 1);
}

// Starts threads until `allowed` have started in all, then refuses as the system would.
struct RationedStarter {
    int allowed;
    std::shared_ptr<int> startedSoFar = std::make_shared<int>(0);
    std::thread operator()(std::function<void()> body) const
    {
        if (*startedSoFar >= allowed)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        ++*startedSoFar;
        return std::thread(std::move(body));
    }
};

// Runs `count` shares, returning which ran.
std::vector<int> sharesRun(SearchThreads& pool, int count, int& ran)
{
    std::mutex lock;
    std::vector<int> seen(static_cast<std::size_t>(count), 0);
    ran = pool.run(count, [&](int share) {
        const std::lock_guard<std::mutex> hold(lock);
        ++seen[static_cast<std::size_t>(share)];
    });
    return seen;
}

struct Refusal {
    int allowed; // the threads the system lets start
    int asked;   // the shares of the move
    std::vector<int> run;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.allowed << " allowed of " << r.asked - 1; }

class RefusedHelpers : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedHelpers, LeavesTheMoveToTheThreadsThatStarted)
{
    const Refusal& r = GetParam();
    SearchThreads pool{RationedStarter{r.allowed}};
    int ran = 0;
    EXPECT_EQ(sharesRun(pool, r.asked, ran), r.run);
    EXPECT_EQ(ran, r.allowed + 1);
    EXPECT_EQ(pool.started(), r.allowed);
}

INSTANTIATE_TEST_SUITE_P(Counts, RefusedHelpers,
                         ::testing::Values(Refusal{0, 3, {1, 0, 0}}, Refusal{1, 3, {1, 1, 0}},
                                           Refusal{2, 3, {1, 1, 1}}));

TEST(RefusedHelpers, AreAskedForAgainAtTheNextMove)
{
    RationedStarter starter{0};
    SearchThreads pool{starter};
    int ran = 0;
    EXPECT_EQ(sharesRun(pool, 2, ran), (std::vector<int>{1, 0}));
    *starter.startedSoFar = -1; // the system lets one more start from now on
    EXPECT_EQ(sharesRun(pool, 2, ran), (std::vector<int>{1, 1}));
    EXPECT_EQ(pool.started(), 1);
}

// Pools made and let go in every state a helper can be in: never woken, just finished its
// share, parked for a while; the sanitizers' build sees any thread left running or memory
// left behind.
TEST(ParkedHelpers, AreLetGoCleanly)
{
    for (int round = 0; round < 20; ++round) {
        SearchThreads pool;
        pool.prepare(1 + round % 4);
        int ran = 0;
        for (int move = 0; move < round % 3; ++move) {
            const std::vector<int> seen = sharesRun(pool, 4, ran);
            ASSERT_EQ(seen, (std::vector<int>{1, 1, 1, 1}));
        }
        EXPECT_EQ(pool.started(), round % 3 ? 3 : round % 4);
    }
    ExpertPlayer expert(workOnly(4000), 3);
    playMoves(expert, 1);
    EXPECT_EQ(expert.threadsStarted(), 2);
}

TEST(ParkedHelpers, HandAHelpersFailureToTheCaller)
{
    SearchThreads pool;
    std::atomic<int> finished{0};
    auto failing = [&](int share) {
        if (share == 2)
            throw std::runtime_error("helper failed");
        ++finished;
    };
    EXPECT_THROW(pool.run(3, failing), std::runtime_error);
    EXPECT_EQ(finished.load(), 2) << "the other shares still ran to their end";
    int ran = 0;
    EXPECT_EQ(sharesRun(pool, 3, ran), (std::vector<int>{1, 1, 1})) << "and the pool works on";
}

#ifdef __linux__
int niceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

// The nice value each share ran at, run from a thread `lowerBy` below the test's.
std::vector<int> nicesOfShares(SearchThreads& pool, int lowerBy, int& callerNice)
{
    std::vector<int> nices(3, -100);
    std::thread caller([&] {
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceOfThisThread() + lowerBy);
        callerNice = niceOfThisThread();
        pool.run(3, [&](int share) { nices[static_cast<std::size_t>(share)] = niceOfThisThread(); });
    });
    caller.join();
    return nices;
}

TEST(LoweredHelpers, RunAtTheNiceValueOfTheThreadThatMadeThem)
{
    SearchThreads pool;
    int callerNice = 0;
    const std::vector<int> nices = nicesOfShares(pool, 3, callerNice);
    if (callerNice <= niceOfThisThread())
        GTEST_SKIP() << "the test runs at the lowest priority already";
    EXPECT_EQ(nices, std::vector<int>(3, callerNice));
}

TEST(LoweredHelpers, FollowALoweredCallerThoughMadeAboveIt)
{
    SearchThreads pool;
    pool.prepare(3); // made on the test's own thread
    int callerNice = 0;
    const std::vector<int> nices = nicesOfShares(pool, 4, callerNice);
    if (callerNice <= niceOfThisThread())
        GTEST_SKIP() << "the test runs at the lowest priority already";
    EXPECT_EQ(nices, std::vector<int>(3, callerNice));
}
#endif

} // namespace
