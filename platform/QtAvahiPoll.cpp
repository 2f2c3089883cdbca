// Avahi's watches and timeouts on Qt's event loop. The client may free a watch or a timeout from
// inside its own callback: it is then only marked, and dropped once that callback has returned.
#include "platform/QtAvahiPoll.h"

#include <sys/time.h>

#include <algorithm>
#include <climits>

#include <QSocketNotifier>
#include <QTimer>

namespace avix {

class QtAvahiPoll::Watch {
public:
    Watch(int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void* userdata)
        : fd_(fd)
        , callback_(callback)
        , userdata_(userdata)
        , read_(fd, QSocketNotifier::Read)
        , write_(fd, QSocketNotifier::Write)
    {
        QObject::connect(&read_, &QSocketNotifier::activated, [this] { dispatch(AVAHI_WATCH_IN); });
        QObject::connect(&write_, &QSocketNotifier::activated, [this] { dispatch(AVAHI_WATCH_OUT); });
        update(events);
    }

    void update(AvahiWatchEvent events)
    {
        read_.setEnabled(!freed_ && (events & AVAHI_WATCH_IN));
        write_.setEnabled(!freed_ && (events & AVAHI_WATCH_OUT));
    }
    AvahiWatchEvent happened() const { return happened_; }
    void free()
    {
        freed_ = true;
        update(AvahiWatchEvent{});
    }
    bool droppable() const { return freed_ && !dispatching_; }

private:
    void dispatch(AvahiWatchEvent event)
    {
        if (freed_)
            return;
        happened_ = event;
        dispatching_ = true;
        callback_(reinterpret_cast<AvahiWatch*>(this), fd_, event, userdata_);
        dispatching_ = false;
        happened_ = AvahiWatchEvent{};
    }

    int fd_;
    AvahiWatchCallback callback_;
    void* userdata_;
    QSocketNotifier read_;
    QSocketNotifier write_;
    AvahiWatchEvent happened_{};
    bool dispatching_ = false;
    bool freed_ = false;
};

class QtAvahiPoll::Timeout {
public:
    Timeout(const struct timeval* when, AvahiTimeoutCallback callback, void* userdata)
        : callback_(callback)
        , userdata_(userdata)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { dispatch(); });
        update(when);
    }

    void update(const struct timeval* when)
    {
        if (!when || freed_) {
            timer_.stop();
            return;
        }
        timer_.start(millisecondsUntil(*when));
    }
    void free()
    {
        freed_ = true;
        timer_.stop();
    }
    bool droppable() const { return freed_ && !dispatching_; }

private:
    // The time left until `when` on the clock Avahi reads (gettimeofday), rounded up.
    static int millisecondsUntil(const struct timeval& when)
    {
        struct timeval now {};
        gettimeofday(&now, nullptr);
        const long long left = (static_cast<long long>(when.tv_sec) - now.tv_sec) * 1000000LL
                               + (static_cast<long long>(when.tv_usec) - now.tv_usec);
        return static_cast<int>(std::clamp((left + 999) / 1000, 0LL, static_cast<long long>(INT_MAX)));
    }

    void dispatch()
    {
        if (freed_)
            return;
        dispatching_ = true;
        callback_(reinterpret_cast<AvahiTimeout*>(this), userdata_);
        dispatching_ = false;
    }

    AvahiTimeoutCallback callback_;
    void* userdata_;
    QTimer timer_;
    bool dispatching_ = false;
    bool freed_ = false;
};

QtAvahiPoll::QtAvahiPoll()
{
    api_.userdata = this;
    api_.watch_new = &QtAvahiPoll::watchNew;
    api_.watch_update = &QtAvahiPoll::watchUpdate;
    api_.watch_get_events = &QtAvahiPoll::watchGetEvents;
    api_.watch_free = &QtAvahiPoll::watchFree;
    api_.timeout_new = &QtAvahiPoll::timeoutNew;
    api_.timeout_update = &QtAvahiPoll::timeoutUpdate;
    api_.timeout_free = &QtAvahiPoll::timeoutFree;
}

QtAvahiPoll::~QtAvahiPoll() = default;

int QtAvahiPoll::watchCount() const
{
    return static_cast<int>(
        std::count_if(watches_.begin(), watches_.end(), [](const auto& watch) { return !watch->droppable(); }));
}

int QtAvahiPoll::timeoutCount() const
{
    return static_cast<int>(
        std::count_if(timeouts_.begin(), timeouts_.end(), [](const auto& timeout) { return !timeout->droppable(); }));
}

void QtAvahiPoll::sweep()
{
    std::erase_if(watches_, [](const auto& watch) { return watch->droppable(); });
    std::erase_if(timeouts_, [](const auto& timeout) { return timeout->droppable(); });
}

AvahiWatch* QtAvahiPoll::watchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                  void* userdata)
{
    auto* poll = static_cast<QtAvahiPoll*>(api->userdata);
    poll->sweep();
    poll->watches_.push_back(std::make_unique<Watch>(fd, events, callback, userdata));
    return reinterpret_cast<AvahiWatch*>(poll->watches_.back().get());
}

void QtAvahiPoll::watchUpdate(AvahiWatch* watch, AvahiWatchEvent events)
{
    reinterpret_cast<Watch*>(watch)->update(events);
}

AvahiWatchEvent QtAvahiPoll::watchGetEvents(AvahiWatch* watch) { return reinterpret_cast<Watch*>(watch)->happened(); }

void QtAvahiPoll::watchFree(AvahiWatch* watch) { reinterpret_cast<Watch*>(watch)->free(); }

AvahiTimeout* QtAvahiPoll::timeoutNew(const AvahiPoll* api, const struct timeval* when, AvahiTimeoutCallback callback,
                                      void* userdata)
{
    auto* poll = static_cast<QtAvahiPoll*>(api->userdata);
    poll->sweep();
    poll->timeouts_.push_back(std::make_unique<Timeout>(when, callback, userdata));
    return reinterpret_cast<AvahiTimeout*>(poll->timeouts_.back().get());
}

void QtAvahiPoll::timeoutUpdate(AvahiTimeout* timeout, const struct timeval* when)
{
    reinterpret_cast<Timeout*>(timeout)->update(when);
}

void QtAvahiPoll::timeoutFree(AvahiTimeout* timeout) { reinterpret_cast<Timeout*>(timeout)->free(); }

} // namespace avix
