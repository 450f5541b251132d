#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace norvi {

// A one-shot or repeating timer on the main loop. The loop holds it only while it is valid; the owner
// keeps the shared pointer and invalidates it when it goes (the destructor of the last holder does too).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, std::function<void(Timer&)> fn);
    ~Timer();

    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Fires now (out of schedule), as a tap on "next" would; a one-shot timer becomes invalid.
    void fire();

private:
    Timer(double interval, bool repeats, std::function<void(Timer&)> fn);
    void arm();

    double interval_;
    bool repeats_;
    bool valid_ = true;
    std::function<void(Timer&)> fn_;
    RunLoop::TaskId task_ = 0;
};

// A delayed call that is cancelled when this handle is destroyed or reset, so it never outlives its owner.
class DelayedCall {
public:
    DelayedCall() = default;
    DelayedCall(double delay, std::function<void()> fn) { start(delay, std::move(fn)); }
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    DelayedCall(DelayedCall&& other) noexcept : task_(other.task_) { other.task_ = 0; }
    DelayedCall& operator=(DelayedCall&& other) noexcept;
    ~DelayedCall() { cancel(); }

    void start(double delay, std::function<void()> fn);
    void cancel();
    bool isPending() const;

private:
    RunLoop::TaskId task_ = 0;
};

// Runs fn after delay only when owner is still alive then (performSelector:afterDelay: on a weak target).
template <typename T, typename Fn>
RunLoop::TaskId performAfterDelay(const std::weak_ptr<T>& owner, double delay, Fn fn) {
    return RunLoop::main().schedule(delay, [owner, fn = std::move(fn)]() mutable {
        if (auto strong = owner.lock()) fn(*strong);
    });
}

}  // namespace norvi
