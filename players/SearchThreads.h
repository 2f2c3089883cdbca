// The Expert's helper threads, kept from move to move: started when a move first needs them,
// parked between moves, each woken with its share of the next move, joined when the Expert goes.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace avix {

class SearchThreads {
public:
    // Starts one helper thread running `body`; throws std::system_error when the system
    // refuses (a limit on threads or memory). Tests pass one that refuses.
    using Starter = std::function<std::thread(std::function<void()> body)>;
    static std::thread startThread(std::function<void()> body) { return std::thread(std::move(body)); }

    explicit SearchThreads(Starter starter = startThread) : starter_(std::move(starter)) {}
    ~SearchThreads();
    SearchThreads(const SearchThreads&) = delete;
    SearchThreads& operator=(const SearchThreads&) = delete;

    // Runs `share(0)` on the calling thread and `share(1)` to `share(count - 1)` on the helpers,
    // share k always on the same helper, and returns once every one has finished. Helpers
    // missing are started first; when the system refuses one, the shares from its number on are
    // not run this time (the next call tries again). Returns how many shares ran, from 1 up.
    // An exception a helper's share throws is thrown here once all have finished. One caller at
    // a time: the Expert is asked for one move at a time.
    int run(int count, const std::function<void(int)>& share);

    // Starts the helpers that `count` shares need, ahead of the move: parked at once, they are
    // on cores of their own by the time the move wakes them. Refused ones are tried again then.
    void prepare(int count);

    // The calling thread's nice value (0 where threads have none of their own), and lowering it
    // to `nice` (never raising it).
    static int niceOfThisThread();
    static void lowerThisThreadTo(int nice);

    // How many helper threads have been started in all.
    int started() const { return static_cast<int>(helpers_.size()); }

private:
    void serve(int helper, long long seen);
    void startUpTo(int helpers, long long seen);
    void wakeOffThisCore(int helpers);
    static void takeCallerCores(const std::vector<unsigned char>& cores);

    Starter starter_;
    std::vector<std::thread> helpers_;
    std::mutex lock_;
    std::condition_variable woken_, finished_;
    // Guarded by lock_: the move under way (numbered, so that a helper takes each move once),
    // its shares, the helpers yet to finish theirs and the first exception one threw.
    long long move_ = 0;
    int shares_ = 0, running_ = 0;
    int callerNice_ = 0;
    std::vector<unsigned char> callerCores_; // the caller's cpu mask, empty when not known
    const std::function<void(int)>* share_ = nullptr;
    std::exception_ptr failure_;
    bool quitting_ = false;
};

} // namespace avix
