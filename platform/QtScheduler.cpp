// The game's steps on Qt timers, and work on the scheduler's own threads.
#include "platform/QtScheduler.h"

#include <QMetaObject>
#include <QTimer>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace avix {

namespace {

// How much lower than the window's thread a search runs: the window's steps and repaints come
// first when every core is busy, and the search keeps what they leave. On Linux a thread's
// nice value is its own, and the threads a search starts inherit it.
constexpr int kSearchNiceness = 10;

void lowerThisThread()
{
#ifdef __linux__
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const int now = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), now + kSearchNiceness);
#endif
}

} // namespace

QtScheduler::QtScheduler()
{
    // One search at a time runs; a second thread lets a new one start while a cancelled one
    // is still reaching its next check.
    pool_.setMaxThreadCount(2);
}

QtScheduler::~QtScheduler()
{
    works_.clear();
    for (auto& [ticket, timer] : timers_)
        delete timer;
    timers_.clear();
    pool_.waitForDone();
}

Scheduler::Ticket QtScheduler::after(int milliseconds, Step step)
{
    const Ticket ticket = ++lastTicket_;
    auto* timer = new QTimer(&context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &context_, [this, ticket, step = std::move(step)] {
        const auto found = timers_.find(ticket);
        if (found == timers_.end())
            return;
        found->second->deleteLater();
        timers_.erase(found);
        step();
    });
    timers_.emplace(ticket, timer);
    timer->start(milliseconds > 0 ? milliseconds : 0);
    return ticket;
}

Scheduler::Ticket QtScheduler::afterWork(Step work, Step done)
{
    const Ticket ticket = ++lastTicket_;
    works_.emplace(ticket, std::move(done));
    QObject* context = &context_;
    pool_.start([this, context, ticket, work = std::move(work)] {
        lowerThisThread();
        work();
        // Back on the window's thread; dropped there if the ticket was cancelled meanwhile.
        QMetaObject::invokeMethod(
            context, [this, ticket] { finishWork(ticket); }, Qt::QueuedConnection);
    });
    return ticket;
}

void QtScheduler::finishWork(Ticket ticket)
{
    const auto found = works_.find(ticket);
    if (found == works_.end())
        return;
    Step done = std::move(found->second);
    works_.erase(found);
    done();
}

void QtScheduler::cancel(Ticket ticket)
{
    if (const auto timer = timers_.find(ticket); timer != timers_.end()) {
        timer->second->stop();
        timer->second->deleteLater();
        timers_.erase(timer);
    }
    works_.erase(ticket);
}

} // namespace avix
