// Reading the engine's commands ahead of the one carried out, and ending searches from there.
#include "protocol/EngineInput.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <variant>

#include "protocol/LineReader.h"

namespace avix::protocol {

EngineInput::~EngineInput()
{
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
    // The reader stops reading at the end or at a quit, the only ways out of the command loop,
    // so here it is at most watching the clock.
    if (reader_.joinable())
        reader_.join();
}

bool EngineInput::start()
{
    try {
        reader_ = std::thread([this] { readAll(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

EngineInput::Next EngineInput::readOne()
{
    const ReadLine line = readLine(in_, kLongestLine);
    if (line.ended)
        return {Blank{}, true};
    return {parse(line.text), false};
}

EngineInput::Next EngineInput::next()
{
    if (!reader_.joinable()) {
        for (;;) {
            Next read = readOne();
            if (!std::holds_alternative<Stop>(read.command))
                return read;
        }
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_.empty(); });
    Next first = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return first;
}

void EngineInput::readAll()
{
    for (;;) {
        Next read = readOne();
        std::unique_lock lock(mutex_);
        if (std::holds_alternative<Stop>(read.command)) {
            // A stop ends every go read before it: the one under way at once, any still waiting
            // as soon as it begins.
            stopsUpTo_ = gosRead_;
            if (searching_ && gosBegun_ <= stopsUpTo_)
                cancel_ = true;
            continue;
        }
        gosRead_ += std::holds_alternative<Go>(read.command) ? 1 : 0;
        const bool last = read.ended || std::holds_alternative<Quit>(read.command);
        changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting || finished_; });
        waiting_.push_back(std::move(read));
        if (last)
            endedAt_ = Clock::now();
        changed_.notify_all();
        if (last) {
            // What follows a quit is never read.
            watchAfterTheEnd(lock);
            return;
        }
    }
}

// After the end each search on the clock, the one under way and every one still to come, ends at
// the latest kSearchAfterTheEnd after it began or after the end came, whichever is later.
void EngineInput::watchAfterTheEnd(std::unique_lock<std::mutex>& lock)
{
    while (!finished_) {
        if (!searching_ || !onTheClock_) {
            changed_.wait(lock);
            continue;
        }
        const long long watched = gosBegun_;
        auto over = [&] { return finished_ || !searching_ || gosBegun_ != watched; };
        if (!changed_.wait_until(lock, std::max(searchBegan_, endedAt_) + kSearchAfterTheEnd, over)) {
            cancel_ = true;
            changed_.wait(lock, over);
        }
    }
}

void EngineInput::searchBegins(bool onTheClock)
{
    {
        std::lock_guard lock(mutex_);
        ++gosBegun_;
        searching_ = true;
        onTheClock_ = onTheClock;
        searchBegan_ = Clock::now();
        cancel_ = gosBegun_ <= stopsUpTo_;
    }
    changed_.notify_all();
}

void EngineInput::searchEnds()
{
    {
        std::lock_guard lock(mutex_);
        searching_ = false;
        cancel_ = false;
    }
    changed_.notify_all();
}

} // namespace avix::protocol
