/*
 * Runs the folder walk declared in CacheSizeWalk.h. start gives the callback and a new Shared
 * block to a thread running run, which adds each item's lstat size to a running sum and posts
 * hand-overs to the main loop. The owner's cancel and destructor act through the same block's
 * cancelled flag and then join the thread. Posted hand-overs hold the block only weakly, so one
 * that runs after both owner and thread have let go does nothing.
 */
#include "account/CacheSizeWalk.h"

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "platform/foundation/RunLoop.h"

namespace norvi {

struct CacheSizeWalk::Shared {
    Report report;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<std::uint64_t> latest{0};
    std::atomic<bool> handOverPending{false};
};

std::unique_ptr<CacheSizeWalk> CacheSizeWalk::start(std::string folder, Report report) {
    std::unique_ptr<CacheSizeWalk> walk(new CacheSizeWalk());
    walk->shared_ = std::make_shared<Shared>();
    walk->shared_->report = std::move(report);
    walk->thread_ = std::thread(&CacheSizeWalk::run, walk->shared_, std::move(folder));
    return walk;
}

CacheSizeWalk::~CacheSizeWalk() {
    cancel();
    if (thread_.joinable()) thread_.join();
}

void CacheSizeWalk::cancel() {
    if (shared_) shared_->cancelled = true;
}

// Finished needs both the thread's end and no posted hand-over still waiting, so the last sum has
// been delivered or dropped.
bool CacheSizeWalk::isFinished() const { return !shared_ || (shared_->finished && !shared_->handOverPending); }

void CacheSizeWalk::waitUntilFinishedForTesting() {
    if (thread_.joinable()) thread_.join();
}

std::uint64_t CacheSizeWalk::itemSize(const std::string& path) {
    struct stat info {};
    // A failed lstat (a missing item) and a negative size both count as 0, and lstat measures a
    // symbolic link itself, never its target.
    if (::lstat(path.c_str(), &info) != 0 || info.st_size < 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void CacheSizeWalk::run(std::shared_ptr<Shared> shared, std::string folder) {
    namespace fs = std::filesystem;
    std::uint64_t sum = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end && !shared->cancelled; it.increment(ec)) {
        sum += itemSize(it->path().string());
        shared->latest = sum;
        // One hand-over at a time; the main loop reads the latest sum when it gets there.
        if (shared->handOverPending.exchange(true)) continue;
        const std::weak_ptr<Shared> weak = shared;
        RunLoop::main().post([weak] {
            auto live = weak.lock();
            if (!live) return;
            // Cleared before latest is read, so a sum the thread stores after this read finds the
            // flag false and posts a new hand-over instead of being lost.
            live->handOverPending = false;
            if (!live->cancelled && live->report) live->report(live->latest);
        });
    }
    shared->finished = true;
}

}  // namespace norvi
