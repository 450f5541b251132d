/*
 * Runs one thread's work in turns: posted functions first, then the source's work, whose reports
 * arrive as posts, then due timers. Idle work runs only when none of these ran, and after that the
 * loop sleeps until a post, a quit or the next timer. The posted queue, the quit flag and the
 * source are guarded by mutex_ for other threads; timers, idle work and the clock are used without
 * it.
 */
#include "platform/foundation/RunLoop.h"

#include <chrono>

namespace norvi {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()), thread_(std::this_thread::get_id()) {}

void RunLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(fn));
        // Only a sleeping loop needs the source's wake-up (a system call); posts from the loop's own
        // thread, the common case, never do.
        if (waitingInSource_) source_->wake();
    }
    cv_.notify_one();
}

void RunLoop::postIdle(std::function<void()> fn) { idle_.push_back(std::move(fn)); }

bool RunLoop::runIdleBatch() {
    std::deque<std::function<void()>> batch;
    batch.swap(idle_);
    for (auto& fn : batch) fn();
    // Work queued by these idle functions lands in the emptied idle_ and waits for a later quiet
    // turn.
    return !batch.empty();
}

void RunLoop::wakeUp() {
    {
        std::lock_guard lock(mutex_);
        if (source_) source_->wake();
    }
    cv_.notify_one();
}

void RunLoop::setSource(Source* source) {
    std::lock_guard lock(mutex_);
    source_ = source;
}

bool RunLoop::performSource() {
    Source* source;
    {
        std::lock_guard lock(mutex_);
        source = source_;
    }
    return source && source->perform();
}

RunLoop::TaskId RunLoop::schedule(double delay, std::function<void()> fn) {
    if (delay < 0) delay = 0;
    TaskId id = nextId_++;
    double due = now() + delay;
    // Timers are keyed by (due time, id), so two due at the same moment fire in scheduling order,
    // and dueById_ lets cancel rebuild that key. At now 10, schedule(2, f) files f under (12, id).
    timers_.emplace(std::make_pair(due, id), std::move(fn));
    dueById_[id] = due;
    return id;
}

void RunLoop::cancel(TaskId id) {
    auto it = dueById_.find(id);
    if (it == dueById_.end()) return;
    timers_.erase({it->second, id});
    dueById_.erase(it);
}

bool RunLoop::isScheduled(TaskId id) const { return dueById_.count(id) != 0; }

ManualClock& RunLoop::useManualClock() {
    if (!manual_) manual_ = std::make_shared<ManualClock>();
    clock_ = manual_;
    return *manual_;
}

void RunLoop::useRealClock() { clock_ = std::make_shared<RealClock>(); }

std::size_t RunLoop::pendingPostedCount() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

bool RunLoop::runPostedBatch() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
    return !batch.empty();
}

bool RunLoop::fireDueTimers(double upTo) {
    bool ran = false;
    while (!timers_.empty()) {
        auto it = timers_.begin();
        if (it->first.first > upTo) break;
        // The entry is removed before fn runs, so fn may cancel or schedule timers; a timer it
        // schedules that is due by upTo runs in this same call.
        auto fn = std::move(it->second);
        dueById_.erase(it->first.second);
        timers_.erase(it);
        fn();
        ran = true;
    }
    return ran;
}

void RunLoop::drainPosted() {
    while (runPostedBatch()) {}
}

bool RunLoop::runOnce(double maxWait) {
    bool ran = runPostedBatch();
    // The source's reports are posted: run them in this turn, after what was queued before them.
    if (performSource()) ran = runPostedBatch() || true;
    ran = fireDueTimers(now()) || ran;
    if (ran) return true;
    // Nothing was ready: the quiet moment for idle work. What it queues or what arrived meanwhile is
    // taken on the next turn, without sleeping.
    if (runIdleBatch()) return true;

    double wait = maxWait;
    // Timers shorten the sleep only on the real clock: with maxWait 0.5 and a timer due in 0.2 the
    // loop sleeps 0.2, and with an overdue one not at all. Under a manual clock, time moves only
    // when a test sets it.
    if (!clock_->isManual() && !timers_.empty()) {
        double untilTimer = timers_.begin()->first.first - now();
        if (untilTimer < wait) wait = untilTimer < 0 ? 0 : untilTimer;
    }
    {
        std::unique_lock lock(mutex_);
        if (posted_.empty() && !quit_ && wait > 0) {
            if (source_ && source_->hasWork()) {
                Source* source = source_;
                // The lock is released while the source blocks, so post and quit can run;
                // waitingInSource_ tells them to wake the source and not only the condition
                // variable.
                waitingInSource_ = true;
                lock.unlock();
                source->wait(wait);
                lock.lock();
                waitingInSource_ = false;
            } else {
                cv_.wait_for(lock, std::chrono::duration<double>(wait), [&] { return !posted_.empty() || quit_; });
            }
        }
    }
    ran = runPostedBatch();
    if (performSource()) ran = runPostedBatch() || true;
    return fireDueTimers(now()) || ran;
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        // Clearing quit_ lets a loop that was stopped earlier run again.
        quit_ = false;
    }
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (quit_) break;
        }
        runOnce(0.5);
    }
}

void RunLoop::quit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        if (waitingInSource_) source_->wake();
    }
    cv_.notify_all();
}

void RunLoop::advanceBy(double seconds) {
    // Timers due by the target run in order, with the clock set to each one's due time and never
    // moved back, and posts are drained after each. From 1000 with timers at 1001 and 1003,
    // advanceBy(2) runs the first at 1001 and ends at 1002.
    ManualClock& clock = manual_ && clock_ == manual_ ? *manual_ : useManualClock();
    double target = clock.now() + (seconds > 0 ? seconds : 0);
    drainPosted();
    for (;;) {
        if (timers_.empty() || timers_.begin()->first.first > target) break;
        auto it = timers_.begin();
        if (it->first.first > clock.now()) clock.setNow(it->first.first);
        auto fn = std::move(it->second);
        dueById_.erase(it->first.second);
        timers_.erase(it);
        fn();
        drainPosted();
    }
    clock.setNow(target);
    drainPosted();
}

void RunLoop::resetForTesting() {
    timers_.clear();
    dueById_.clear();
    {
        std::lock_guard lock(mutex_);
        posted_.clear();
        quit_ = false;
    }
    idle_.clear();
    manual_.reset();
    // Dropping the manual clock means the next useManualClock starts again at 1000.
    useRealClock();
}

}  // namespace norvi
