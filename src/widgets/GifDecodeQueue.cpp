#include "widgets/GifDecodeQueue.h"

#include "platform/foundation/RunLoop.h"

namespace norvi {

GifDecodeQueue& GifDecodeQueue::shared() {
    static GifDecodeQueue queue;
    return queue;
}

// The main loop is made first, so it outlives this queue (statics end in reverse order) and a job that
// finishes while the program ends still posts to a live loop.
GifDecodeQueue::GifDecodeQueue() { RunLoop::main(); }

GifDecodeQueue::~GifDecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void GifDecodeQueue::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

void GifDecodeQueue::waitUntilIdleForTesting() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void GifDecodeQueue::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace norvi
