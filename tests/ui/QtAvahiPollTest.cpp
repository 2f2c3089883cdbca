// Avahi's main loop on Qt's: a watch reports its file as the client asked, a timeout comes once at
// its time, and either may be freed from inside its own callback without being called again.
#include <sys/time.h>
#include <unistd.h>

#include <functional>

#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/QtAvahiPoll.h"

namespace avix {
namespace {

// Runs the event loop until `done` or two seconds; true when `done`.
bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(5);
    return done();
}

struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe()
    {
        close(ends[0]);
        close(ends[1]);
    }
    void put() { EXPECT_EQ(write(ends[1], "x", 1), 1); }
    void take()
    {
        char byte = 0;
        EXPECT_EQ(read(ends[0], &byte, 1), 1);
    }
    int ends[2] = {-1, -1};
};

// What a callback saw, and what it does besides.
struct Seen {
    int calls = 0;
    AvahiWatchEvent event{};
    AvahiWatchEvent eventsInside{};
    const AvahiPoll* api = nullptr;
    Pipe* pipe = nullptr;
    bool freeInside = false;
};

void watched(AvahiWatch* watch, int, AvahiWatchEvent event, void* userdata)
{
    auto* seen = static_cast<Seen*>(userdata);
    ++seen->calls;
    seen->event = event;
    seen->eventsInside = seen->api->watch_get_events(watch);
    if (seen->pipe)
        seen->pipe->take();
    if (seen->freeInside)
        seen->api->watch_free(watch);
}

void timedOut(AvahiTimeout* timeout, void* userdata)
{
    auto* seen = static_cast<Seen*>(userdata);
    ++seen->calls;
    if (seen->freeInside)
        seen->api->timeout_free(timeout);
}

struct timeval fromNow(int ms)
{
    struct timeval when {};
    gettimeofday(&when, nullptr);
    const long long micros = when.tv_usec + ms * 1000LL;
    when.tv_sec += static_cast<time_t>(micros / 1000000);
    when.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    return when;
}

TEST(QtAvahiPollTest, AWatchReportsItsFileReadableUntilItIsNoLongerAsked)
{
    QtAvahiPoll poll;
    const AvahiPoll* api = poll.api();
    Pipe pipe;
    Seen seen{0, {}, {}, api, &pipe, false};
    AvahiWatch* watch = api->watch_new(api, pipe.ends[0], AVAHI_WATCH_IN, &watched, &seen);
    EXPECT_EQ(poll.watchCount(), 1);
    pipe.put();
    ASSERT_TRUE(waitFor([&] { return seen.calls == 1; }));
    EXPECT_EQ(seen.event, AVAHI_WATCH_IN);
    EXPECT_EQ(seen.eventsInside, AVAHI_WATCH_IN) << "what happened, asked inside the callback";
    EXPECT_EQ(api->watch_get_events(watch), AvahiWatchEvent{}) << "nothing, outside it";

    api->watch_update(watch, AvahiWatchEvent{});
    seen.pipe = nullptr;
    pipe.put();
    QTest::qWait(50);
    EXPECT_EQ(seen.calls, 1) << "no longer asked for";
    api->watch_update(watch, AVAHI_WATCH_IN);
    ASSERT_TRUE(waitFor([&] { return seen.calls >= 2; })) << "asked again, the byte is still there";
    pipe.take();
    api->watch_free(watch);
    EXPECT_EQ(poll.watchCount(), 0);
}

TEST(QtAvahiPollTest, AWatchFreedInItsOwnCallbackIsNotCalledAgain)
{
    QtAvahiPoll poll;
    const AvahiPoll* api = poll.api();
    Pipe pipe;
    Seen seen{0, {}, {}, api, nullptr, true};
    api->watch_new(api, pipe.ends[0], AVAHI_WATCH_IN, &watched, &seen);
    pipe.put();
    ASSERT_TRUE(waitFor([&] { return seen.calls == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(seen.calls, 1) << "the byte is still unread, and the watch is gone";
    EXPECT_EQ(poll.watchCount(), 0);
}

TEST(QtAvahiPollTest, AWatchForWritingReportsAWritableFile)
{
    QtAvahiPoll poll;
    const AvahiPoll* api = poll.api();
    Pipe pipe;
    Seen seen{0, {}, {}, api, nullptr, true};
    api->watch_new(api, pipe.ends[1], AVAHI_WATCH_OUT, &watched, &seen);
    ASSERT_TRUE(waitFor([&] { return seen.calls == 1; }));
    EXPECT_EQ(seen.event, AVAHI_WATCH_OUT);
}

TEST(QtAvahiPollTest, ATimeoutComesOnceAtItsTimeAndCanBeMovedOrStopped)
{
    QtAvahiPoll poll;
    const AvahiPoll* api = poll.api();
    Seen soon{0, {}, {}, api, nullptr, false};
    Seen never{0, {}, {}, api, nullptr, false};
    Seen past{0, {}, {}, api, nullptr, true};
    const struct timeval in20ms = fromNow(20);
    const struct timeval in1h = fromNow(3600 * 1000);
    const struct timeval ago = fromNow(-1000);
    AvahiTimeout* first = api->timeout_new(api, &in20ms, &timedOut, &soon);
    AvahiTimeout* stopped = api->timeout_new(api, nullptr, &timedOut, &never);
    AvahiTimeout* late = api->timeout_new(api, &in1h, &timedOut, &past);
    EXPECT_EQ(poll.timeoutCount(), 3);
    api->timeout_update(late, &ago); // moved into the past: comes at once
    ASSERT_TRUE(waitFor([&] { return soon.calls == 1 && past.calls == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(soon.calls, 1) << "once, until it is set again";
    EXPECT_EQ(never.calls, 0);
    EXPECT_EQ(poll.timeoutCount(), 2) << "the one freed in its callback is gone";

    const struct timeval again = fromNow(10);
    api->timeout_update(first, &again);
    ASSERT_TRUE(waitFor([&] { return soon.calls == 2; }));
    api->timeout_update(first, &in20ms);
    api->timeout_update(first, nullptr);
    QTest::qWait(60);
    EXPECT_EQ(soon.calls, 2) << "stopped before its time";
    api->timeout_free(first);
    api->timeout_free(stopped);
    EXPECT_EQ(poll.timeoutCount(), 0);
}

} // namespace
} // namespace avix
