// A search started through a pending search comes back only to the search that is still wanted:
// a result already on its way when its search was dropped is let fall.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/ComputerSearch.h"
#include "game/PendingSearch.h"
#include "players/ComputerSide.h"
#include "support/ScriptedRandom.h"

namespace avix::test {
namespace {

// A scheduler whose cancel comes too late: every search's result still arrives, as one already
// posted back to the window's thread would.
struct LateCancelScheduler final : Scheduler {
    std::vector<Step> results;
    Ticket after(int, Step step) override
    {
        results.push_back(std::move(step));
        return results.size();
    }
    Ticket afterWork(Step, Step done) override
    {
        results.push_back(std::move(done));
        return results.size();
    }
    void cancel(Ticket) override {}
};

TEST(PendingSearch, AResultOnItsWayWhenItsSearchWasDroppedIsLetFall)
{
    LateCancelScheduler scheduler;
    ScriptedRandom random;
    auto side = std::make_shared<ComputerSide>();
    auto inUse = std::make_shared<std::mutex>();
    const auto search = [&] { return std::make_shared<ComputerSearch>(Position(3, 3), Level::Low, random, side, inUse); };
    std::vector<std::shared_ptr<ComputerSearch>> taken;
    PendingSearch pending(scheduler);

    const auto first = search(), second = search();
    pending.start(first, [&](const std::shared_ptr<ComputerSearch>& s) { taken.push_back(s); });
    pending.start(second, [&](const std::shared_ptr<ComputerSearch>& s) { taken.push_back(s); });
    EXPECT_TRUE(first->cancelled);
    ASSERT_EQ(scheduler.results.size(), 2u);

    scheduler.results[0](); // the first search's result, after it was dropped
    EXPECT_TRUE(taken.empty());
    EXPECT_TRUE(pending.running()) << "the second search is still on its way";

    scheduler.results[1]();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0], second);
    EXPECT_FALSE(pending.running());
}

} // namespace
} // namespace avix::test
