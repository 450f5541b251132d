#pragma once

#include <functional>

#include "platform/foundation/SerialQueue.h"

namespace norvi {

// One background thread that decodes animated pictures in the order they were asked for, so a large GIF
// never holds up the main run loop. The thread starts with the first job, not at launch; jobs hand their
// results to the main loop themselves (RunLoop::post) and are expected to notice when they are no longer
// wanted. Jobs still queued when the program ends are dropped.
class GifDecodeQueue {
public:
    static GifDecodeQueue& shared();
    void enqueue(std::function<void()> job);
    // Waits until every job queued so far has run (tests).
    void waitUntilIdleForTesting();

private:
    GifDecodeQueue();

    SerialQueue queue_{SerialQueue::AtEnd::DropQueued};
};

}  // namespace norvi
