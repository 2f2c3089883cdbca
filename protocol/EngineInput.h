// The engine's commands as they come, read on a thread of their own so that a search can be
// ended while it runs: "stop" ends it at once, and the end of the input or "quit" soon after.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <istream>
#include <mutex>
#include <thread>

#include "protocol/EngineProtocol.h"

namespace avix::protocol {

class EngineInput {
public:
    // The commands read ahead and not yet carried out, at most: past them the reading waits.
    static constexpr std::size_t kMostWaiting = 1024;
    // Once the input has ended (or said quit), a search on the clock still runs this long at most,
    // so that commands sent all at once still get their full answers while an engine left alone
    // ends. A search on its work budget ends by itself and runs to its end: its answer is the
    // same however the commands came.
    static constexpr std::chrono::milliseconds kSearchAfterTheEnd{30};

    struct Next {
        Command command;
        bool ended = false; // the input ended before another command
    };

    explicit EngineInput(std::istream& in) : in_(in) {}
    ~EngineInput();
    EngineInput(const EngineInput&) = delete;
    EngineInput& operator=(const EngineInput&) = delete;

    // Starts reading ahead on a thread of its own; false when the system refuses one, and each
    // command is then read when it is asked for (a search then runs to its own end).
    bool start();

    // The next command, in the order they came, waiting for it. A "stop" is never handed on:
    // it has done its work when it was read.
    Next next();

    // Around each "go": the flag that ends the search (give it to the session once), set at once
    // for a go that a "stop" read meanwhile followed. `onTheClock` for a go given a time.
    const std::atomic<bool>& cancel() const { return cancel_; }
    void searchBegins(bool onTheClock);
    void searchEnds();

private:
    using Clock = std::chrono::steady_clock;
    void readAll();
    void watchAfterTheEnd(std::unique_lock<std::mutex>& lock);
    Next readOne();

    std::istream& in_;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Next> waiting_;
    Clock::time_point endedAt_; // when the end (or a quit) was read
    bool finished_ = false;     // the last command has been carried out: nothing more to watch
    long long gosRead_ = 0, gosBegun_ = 0, stopsUpTo_ = 0;
    bool searching_ = false;
    bool onTheClock_ = false;
    Clock::time_point searchBegan_;
    std::atomic<bool> cancel_{false};
};

} // namespace avix::protocol
