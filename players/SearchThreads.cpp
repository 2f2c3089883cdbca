// The Expert's helper threads: a move wakes them all, each runs its own share or waits for the
// next move, and the caller waits until every share it handed out has finished.
#include "players/SearchThreads.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace avix {

// On Linux each thread has a nice value of its own, and a new thread takes its maker's: helpers
// made on a lowered search thread run lowered too. A helper made elsewhere (a test, a benchmark)
// lowers itself to the nice value of the thread that hands it work, never higher.
int SearchThreads::niceOfThisThread()
{
#ifdef __linux__
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#else
    return 0;
#endif
}

void SearchThreads::lowerThisThreadTo(int nice)
{
#ifdef __linux__
    if (niceOfThisThread() < nice)
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
#else
    (void)nice;
#endif
}

namespace {

void nameThisThread()
{
#ifdef __linux__
    (void)pthread_setname_np(pthread_self(), "avix-search");
#endif
}

} // namespace

// When every core is busy, a woken thread is often queued on its waker's core, to start only once
// the caller's share is done. So each helper with a share is woken where the caller is not,
// and takes the caller's cores back as soon as it runs.
void SearchThreads::wakeOffThisCore(int helpers)
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int here = sched_getcpu();
    if (sched_getaffinity(0, sizeof cores, &cores) != 0 || here < 0 || !CPU_ISSET(here, &cores)
        || CPU_COUNT(&cores) < 2) {
        callerCores_.clear();
        return;
    }
    callerCores_.resize(sizeof cores);
    std::memcpy(callerCores_.data(), &cores, sizeof cores);
    CPU_CLR(here, &cores);
    for (int k = 0; k < helpers; ++k)
        (void)pthread_setaffinity_np(helpers_[static_cast<std::size_t>(k)].native_handle(), sizeof cores, &cores);
#else
    (void)helpers;
#endif
}

void SearchThreads::takeCallerCores(const std::vector<unsigned char>& cores)
{
#ifdef __linux__
    cpu_set_t mask;
    if (cores.size() != sizeof mask)
        return;
    std::memcpy(&mask, cores.data(), sizeof mask);
    (void)pthread_setaffinity_np(pthread_self(), sizeof mask, &mask);
#else
    (void)cores;
#endif
}

SearchThreads::~SearchThreads()
{
    {
        const std::lock_guard<std::mutex> hold(lock_);
        quitting_ = true;
    }
    woken_.notify_all();
    for (std::thread& helper : helpers_)
        if (helper.joinable())
            helper.join();
}

// Starts helpers until there are `helpers`; each takes the moves after `seen`.
void SearchThreads::startUpTo(int helpers, long long seen)
{
    if (started() >= helpers)
        return;
    helpers_.reserve(static_cast<std::size_t>(helpers)); // so that a thread started is always kept
    while (started() < helpers) {
        const int helper = started();
        try {
            helpers_.push_back(starter_([this, helper, seen] { serve(helper, seen); }));
        } catch (const std::system_error&) {
            // The system refuses another thread (a limit on threads or on memory): this move goes
            // on with the threads that started, down to the caller's alone.
            return;
        }
    }
}

void SearchThreads::prepare(int count)
{
    const std::lock_guard<std::mutex> hold(lock_);
    startUpTo(count - 1, move_);
}

int SearchThreads::run(int count, const std::function<void(int)>& share)
{
    if (count <= 1) {
        share(0);
        return 1;
    }
    int shares = 1;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ++move_;
        startUpTo(count - 1, move_ - 1); // so that any started now take part in this move
        shares = std::min(count, started() + 1);
        shares_ = shares;
        running_ = shares - 1;
        share_ = &share;
        callerNice_ = niceOfThisThread();
        failure_ = nullptr;
        wakeOffThisCore(shares - 1);
    }
    woken_.notify_all();
    std::exception_ptr failed;
    try {
        share(0);
    } catch (...) {
        failed = std::current_exception();
    }
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait(hold, [this] { return running_ == 0; });
    share_ = nullptr;
    if (!failed)
        failed = std::exchange(failure_, nullptr);
    hold.unlock();
    if (failed)
        std::rethrow_exception(failed);
    return shares;
}

void SearchThreads::serve(int helper, long long seen)
{
    nameThisThread();
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        woken_.wait(hold, [&] { return quitting_ || move_ != seen; });
        if (quitting_)
            return;
        seen = move_;
        const int mine = helper + 1;
        if (mine >= shares_)
            continue; // no share of this move: back to waiting for the next
        const std::function<void(int)>& share = *share_;
        const int nice = callerNice_;
        const std::vector<unsigned char> cores = callerCores_;
        hold.unlock();
        takeCallerCores(cores);
        lowerThisThreadTo(nice);
        std::exception_ptr failed;
        try {
            share(mine);
        } catch (...) {
            failed = std::current_exception();
        }
        hold.lock();
        if (failed && !failure_)
            failure_ = failed;
        if (--running_ == 0)
            finished_.notify_one();
    }
}

} // namespace avix
