#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace norvi {

// One background thread that runs jobs in the order they were handed over; the thread starts with the first
// job, not before. Jobs still queued when the queue ends are the owner's choice: dropped (work whose result
// nobody takes any more) or run first (work that must not be cut, such as a file being written).
class SerialQueue {
public:
    enum class AtEnd { DropQueued, RunQueued };

    explicit SerialQueue(AtEnd atEnd) : atEnd_(atEnd) {}
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Ignored once the queue is ending.
    void enqueue(std::function<void()> job);
    // Returns when every job handed over so far has run.
    void waitUntilIdle();

private:
    void loop();

    const AtEnd atEnd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is running now
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace norvi
