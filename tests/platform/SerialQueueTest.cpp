#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/SerialQueue.h"

namespace norvi {
namespace {

// Jobs run one at a time, in the order given; waitUntilIdle returns only after the last of them. At its end
// the queue drops what is still queued, or runs it first, as its owner chose.
TEST(SerialQueueTest, RunsJobsInOrderAndEndsAsItsOwnerChose) {
    for (auto atEnd : {SerialQueue::AtEnd::DropQueued, SerialQueue::AtEnd::RunQueued}) {
        std::vector<int> ran;
        std::mutex ranMutex;
        std::atomic<bool> release{false};
        std::atomic<bool> ending{false};
        std::thread releaser;
        {
            SerialQueue queue(atEnd);
            for (int i = 0; i < 20; ++i)
                queue.enqueue([&, i] {
                    std::lock_guard lock(ranMutex);
                    ran.push_back(i);
                });
            queue.waitUntilIdle();
            {
                std::lock_guard lock(ranMutex);
                ASSERT_EQ(ran.size(), 20u);
                for (int i = 0; i < 20; ++i) EXPECT_EQ(ran[i], i);
            }
            // A job holds the thread while three more wait behind it; then the queue ends.
            queue.enqueue([&] {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            for (int i = 20; i < 23; ++i)
                queue.enqueue([&, i] {
                    std::lock_guard lock(ranMutex);
                    ran.push_back(i);
                });
            // Released well after the queue has begun to end, which takes its lock at once.
            releaser = std::thread([&] {
                while (!ending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                release = true;
            });
            ending = true;
        }
        releaser.join();
        EXPECT_EQ(ran.size(), atEnd == SerialQueue::AtEnd::RunQueued ? 23u : 20u);
    }
}

}  // namespace
}  // namespace norvi
