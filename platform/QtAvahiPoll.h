// Avahi's main loop on Qt's: the client library's watches become socket notifiers and its
// timeouts timers, so the client runs on the window's thread with no thread of its own.
#pragma once

#include <memory>
#include <vector>

#include <avahi-common/watch.h>

namespace avix {

class QtAvahiPoll {
public:
    QtAvahiPoll();
    ~QtAvahiPoll();
    QtAvahiPoll(const QtAvahiPoll&) = delete;
    QtAvahiPoll& operator=(const QtAvahiPoll&) = delete;

    // What avahi_client_new() takes; lives as long as this.
    const AvahiPoll* api() const { return &api_; }

    // How many watches and timeouts the client holds now (for tests).
    int watchCount() const;
    int timeoutCount() const;

    class Watch;
    class Timeout;

private:
    static AvahiWatch* watchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                void* userdata);
    static void watchUpdate(AvahiWatch* watch, AvahiWatchEvent events);
    static AvahiWatchEvent watchGetEvents(AvahiWatch* watch);
    static void watchFree(AvahiWatch* watch);
    static AvahiTimeout* timeoutNew(const AvahiPoll* api, const struct timeval* when, AvahiTimeoutCallback callback,
                                    void* userdata);
    static void timeoutUpdate(AvahiTimeout* timeout, const struct timeval* when);
    static void timeoutFree(AvahiTimeout* timeout);

    // Drops what the client freed, unless its callback is running now.
    void sweep();

    AvahiPoll api_{};
    std::vector<std::unique_ptr<Watch>> watches_;
    std::vector<std::unique_ptr<Timeout>> timeouts_;
};

} // namespace avix
