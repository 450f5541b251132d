#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace norvi {

// Measures a folder on a thread of its own: every item below it at any depth (files and folders, symbolic
// links as links, in the file system's listing order) adds its own size to a running sum, and each new sum is
// handed to the main loop. Sums that pile up while the main loop is busy reach it as the latest one only, so
// a large folder never floods the loop; the last sum always arrives. A folder that is empty or missing reports
// nothing.
//
// The owner holds the walk: once the walk is cancelled or destroyed, no report reaches the callback (one
// already handed to the main loop is dropped there), and destruction waits for the thread, which stops at
// the next item.
class CacheSizeWalk {
public:
    using Report = std::function<void(std::uint64_t bytes)>;

    static std::unique_ptr<CacheSizeWalk> start(std::string folder, Report report);
    ~CacheSizeWalk();
    CacheSizeWalk(const CacheSizeWalk&) = delete;
    CacheSizeWalk& operator=(const CacheSizeWalk&) = delete;

    void cancel();
    // The thread has ended and its last sum has reached the main loop's callback (or was dropped there).
    bool isFinished() const;
    // Blocks until the thread has ended (tests).
    void waitUntilFinishedForTesting();

    // The size of one item as the walk counts it (0 when it does not exist).
    static std::uint64_t itemSize(const std::string& path);

private:
    struct Shared;
    CacheSizeWalk() = default;
    static void run(std::shared_ptr<Shared> shared, std::string folder);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace norvi
