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

void GifDecodeQueue::enqueue(std::function<void()> job) { queue_.enqueue(std::move(job)); }

void GifDecodeQueue::waitUntilIdleForTesting() { queue_.waitUntilIdle(); }

}  // namespace norvi
