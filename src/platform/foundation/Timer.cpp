/*
 * Timer and DelayedCall sit on RunLoop::main().schedule(). Each keeps the task id of its pending
 * run, 0 when there is none, and cancels that task when it is invalidated, restarted or destroyed.
 * A timer's scheduled call holds it only weakly, clears task_ and calls fire(), which re-arms a
 * repeating timer before running the callback.
 */
#include "platform/foundation/Timer.h"

namespace norvi {

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, std::function<void(Timer&)> fn) {
    // Built with new because the constructor is private; arm() needs the shared owner for
    // weak_from_this().
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(fn)));
    timer->arm();
    return timer;
}

Timer::Timer(double interval, bool repeats, std::function<void(Timer&)> fn)
    : interval_(interval < 0.0001 ? 0.0001 : interval), repeats_(repeats), fn_(std::move(fn)) {}

Timer::~Timer() {
    if (task_) RunLoop::main().cancel(task_);
}

void Timer::arm() {
    // The loop keeps only a weak reference: a timer whose owner dropped it stops firing.
    std::weak_ptr<Timer> weak = weak_from_this();
    task_ = RunLoop::main().schedule(interval_, [weak] {
        if (auto self = weak.lock()) {
            self->task_ = 0;
            self->fire();
        }
    });
}

void Timer::fire() {
    if (!valid_) return;
    // Keeps the timer alive through the callback, even if the callback drops the last outside
    // pointer.
    auto keep = shared_from_this();
    if (!repeats_) {
        valid_ = false;
        if (task_) RunLoop::main().cancel(task_);
        task_ = 0;
    } else if (task_ == 0) {
        arm();
    }
    // Copied so that an invalidate() inside the callback, which clears fn_, does not destroy the
    // function while it runs.
    auto fn = fn_;
    if (fn) fn(*this);
}

void Timer::invalidate() {
    valid_ = false;
    if (task_) RunLoop::main().cancel(task_);
    task_ = 0;
    fn_ = nullptr;
}

DelayedCall& DelayedCall::operator=(DelayedCall&& other) noexcept {
    if (this != &other) {
        cancel();
        task_ = other.task_;
        other.task_ = 0;
    }
    return *this;
}

void DelayedCall::start(double delay, std::function<void()> fn) {
    cancel();
    task_ = RunLoop::main().schedule(delay, std::move(fn));
}

void DelayedCall::cancel() {
    if (task_) RunLoop::main().cancel(task_);
    task_ = 0;
}

bool DelayedCall::isPending() const { return task_ != 0 && RunLoop::main().isScheduled(task_); }

}  // namespace norvi
