#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/foundation/Clock.h"

namespace norvi {

// The main thread's loop. Work from other threads reaches it only through post(); timers and delayed
// calls run on it, ordered by their due time on the injected clock.
class RunLoop {
public:
    using TaskId = std::uint64_t;

    // Work the loop drives besides posted work and timers (the network). Each turn the loop lets it do
    // what is ready; while it has work in hand the loop sleeps in its wait() instead of on its own
    // condition, and post() from another thread ends that wait through wake().
    class Source {
    public:
        virtual ~Source() = default;
        // Does what is ready without blocking (main thread); answers whether anything happened.
        virtual bool perform() = 0;
        // Whether it has work in hand to wait on (main thread).
        virtual bool hasWork() const = 0;
        // Sleeps up to seconds, or until its own events or a wake() (main thread).
        virtual void wait(double seconds) = 0;
        // Ends a wait() in progress, or makes the next one return at once. Any thread.
        virtual void wake() = 0;
    };

    static RunLoop& main();

    // The thread that created the main loop.
    bool isMainThread() const { return std::this_thread::get_id() == thread_; }
    // Installs the source (nullptr removes it); main thread. The source must stay alive while installed.
    void setSource(Source* source);
    // Ends a wait in progress without queueing work (a source got work from another thread). Any thread.
    void wakeUp();

    // Queues fn; never runs it inline. Safe from any thread.
    void post(std::function<void()> fn);
    // Queues fn for the loop's next quiet moment: a turn of runOnce() in which no posted work, network
    // event or due timer was ready, just before the loop would sleep. Work that may wait (storing a copy of
    // something already shown) goes here, so it never delays what is ready. Main thread only.
    void postIdle(std::function<void()> fn);

    // Runs fn once at now() + delay (main thread only). Returns an id for cancel().
    TaskId schedule(double delay, std::function<void()> fn);
    void cancel(TaskId id);
    bool isScheduled(TaskId id) const;

    double now() const { return clock_->now(); }
    const Clock& clock() const { return *clock_; }
    // Switches to a manual clock (tests) and returns it.
    ManualClock& useManualClock();
    void useRealClock();

    // Runs posted work and due timers; waits up to maxWait seconds of real time for posted work when
    // nothing is ready (with the real clock, also for the next timer). Returns whether anything ran.
    bool runOnce(double maxWait);
    // Runs until quit().
    void run();
    void quit();

    // Manual clock only: moves time forward, firing what falls due in order of due time, and runs
    // posted work on the way.
    void advanceBy(double seconds);
    // Runs all posted work that is queued now (and work it queues), without waiting.
    void drainPosted();

    std::size_t pendingTimerCount() const { return timers_.size(); }
    std::size_t pendingPostedCount() const;
    std::size_t pendingIdleCount() const { return idle_.size(); }
    // Drops all timers and posted work and goes back to the real clock.
    void resetForTesting();

private:
    RunLoop();
    bool runPostedBatch();
    bool runIdleBatch();
    bool fireDueTimers(double upTo);
    bool performSource();

    struct TimerEntry {
        double due;
        TaskId id;
        std::function<void()> fn;
    };

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<ManualClock> manual_;
    // Ordered by (due, id) so equal due times fire in scheduling order.
    std::map<std::pair<double, TaskId>, std::function<void()>> timers_;
    std::map<TaskId, double> dueById_;
    TaskId nextId_ = 1;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> posted_;
    std::deque<std::function<void()>> idle_;  // main thread only
    bool quit_ = false;
    Source* source_ = nullptr;      // guarded by mutex_ for wake-ups from other threads
    bool waitingInSource_ = false;  // the main thread sleeps in source_->wait()
    std::thread::id thread_;
};

}  // namespace norvi
