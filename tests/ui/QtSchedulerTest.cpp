// The game's steps on Qt: waits on the window's thread in the order of their times, work on a
// thread of the scheduler's own that runs below the window's, and steps cancelled never run.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "platform/QtScheduler.h"

namespace avix {
namespace {

TEST(QtSchedulerTest, StepsRunOnTheWindowsThreadInTheOrderOfTheirWaits)
{
    QtScheduler scheduler;
    std::vector<std::string> ran;
    const std::thread::id window = std::this_thread::get_id();
    bool allOnWindow = true;
    const auto step = [&](const char* name) {
        return [&, name] {
            allOnWindow = allOnWindow && std::this_thread::get_id() == window;
            ran.push_back(name);
        };
    };
    scheduler.after(30, step("later"));
    scheduler.after(0, step("first"));
    EXPECT_TRUE(ran.empty()) << "nothing runs before the event loop does";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 5000));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "later"}));
    EXPECT_TRUE(allOnWindow);
}

TEST(QtSchedulerTest, WorkRunsOffTheWindowsThreadAndItsStepComesBackOnIt)
{
    QtScheduler scheduler;
    const std::thread::id window = std::this_thread::get_id();
    std::thread::id worker, done;
    scheduler.afterWork([&] { worker = std::this_thread::get_id(); }, [&] { done = std::this_thread::get_id(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done != std::thread::id(); }, 5000));
    EXPECT_NE(worker, window);
    EXPECT_EQ(done, window);
}

TEST(QtSchedulerTest, ACancelledStepOrStepAfterWorkNeverRuns)
{
    QtScheduler scheduler;
    std::atomic<bool> worked{false};
    bool stepRan = false, workStepRan = false, witness = false;
    scheduler.cancel(scheduler.after(0, [&] { stepRan = true; }));
    const Scheduler::Ticket work = scheduler.afterWork([&] { worked = true; }, [&] { workStepRan = true; });
    scheduler.cancel(work);
    scheduler.afterWork([] {}, [&] { witness = true; }); // comes back after the cancelled one
    ASSERT_TRUE(QTest::qWaitFor([&] { return witness && worked.load(); }, 5000));
    QTest::qWait(20);
    EXPECT_FALSE(stepRan);
    EXPECT_FALSE(workStepRan);
}

#ifdef __linux__
// When every core is busy the window's steps and repaints come first: a search, and every thread
// it starts, runs at a higher nice value than the window's thread.
TEST(QtSchedulerTest, WorkAndTheThreadsItStartsRunBelowTheWindowsThread)
{
    const auto nice = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const int window = nice();
    if (window >= 19)
        GTEST_SKIP() << "the tests already run at the lowest priority there is";
    QtScheduler scheduler;
    int work = window, started = window;
    bool done = false;
    scheduler.afterWork(
        [&] {
            work = nice();
            std::thread helper([&] { started = nice(); });
            helper.join();
        },
        [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_GT(work, window);
    EXPECT_EQ(started, work);
    EXPECT_EQ(nice(), window) << "the window's own thread keeps its place";
}
#endif

} // namespace
} // namespace avix
