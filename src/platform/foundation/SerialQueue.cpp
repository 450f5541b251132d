/*
 * Runs jobs one at a time on a worker thread started by the first enqueue(). Ending sets
 * stopping_, and loop() exits only once the list is empty, so RunQueued jobs still run while
 * DropQueued ones are cleared first.
 */
#include "platform/foundation/SerialQueue.h"

namespace norvi {

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (atEnd_ == AtEnd::DropQueued) jobs_.clear();
    }
    wake_.notify_all();
    // Waits for a job that is already running, whichever AtEnd was chosen.
    if (thread_.joinable()) thread_.join();
}

void SerialQueue::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

void SerialQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void SerialQueue::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // ending, and nothing is left to run
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // The lock is released while the job runs, so the job may enqueue more without deadlock.
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace norvi
