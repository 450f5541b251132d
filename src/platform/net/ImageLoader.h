#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvi {

class HttpTask;
class Image;
class SerialQueue;

// How the phone reaches the network now. Tests and the console set it; the app starts on Wi-Fi.
enum class NetworkKind { WiFi, Cellular, None };

// Where a picture came from.
enum class ImageCacheType { None, Memory, Disk };

// Options of a load (a bit mask).
struct ImageLoadOptions {
    // Try an address again that failed before (without it, an address that failed fails at once).
    static constexpr unsigned RetryFailed = 1u << 0;
    // Do not start the download while the user is scrolling; it starts when scrolling ends.
    static constexpr unsigned LowPriority = 1u << 1;
};

// What a load or an observer is told.
struct ImageNotice {
    std::string url;
    std::shared_ptr<Image> image;                           // decoded picture (nothing when it failed)
    std::shared_ptr<const std::vector<std::uint8_t>> data;  // the raw bytes (GIFs are handed over raw)
    std::optional<std::string> error;                       // set when the load failed
    ImageCacheType cacheType = ImageCacheType::None;
    bool ok() const { return !error; }
};

// Downloads pictures by address over HttpClient (GET), keeps them in a memory cache and a disk cache
// under Paths::cachesDir(), and answers from the caches at once. All calls on the main thread; reports
// come on the main loop. Several callers of one address share one download; a download nobody waits for
// any more is cancelled.
class ImageLoader {
public:
    using Callback = std::function<void(const ImageNotice&)>;

    // A load started with loadImage. Dropping the handle does not cancel the load; cancel() does (the
    // callback is then never called).
    class Load {
    public:
        void cancel();
        bool isCancelled() const { return cancelled_; }

    private:
        friend class ImageLoader;
        std::string url_;
        std::uint64_t waiter_ = 0;
        bool cancelled_ = false;
    };

    static ImageLoader& shared();

    // The picture at the address, then callback exactly once: before this returns when a cache has it,
    // else later on the main loop (a failure too). Bytes that are no picture fail.
    std::shared_ptr<Load> loadImage(const std::string& url, unsigned options, Callback callback);

    // The observer way (picture views): the cached picture at once, or nothing, and then the observer is
    // told through onLoaded when the download ends (success or failure). Always tries the network again.
    std::shared_ptr<Image> imageForURL(const std::string& url, const void* observer, Callback onLoaded);
    // The same for raw bytes (animated GIFs): the cached bytes at once, or nothing and a notice later.
    std::shared_ptr<const std::vector<std::uint8_t>> dataForURL(const std::string& url, const void* observer,
                                                                Callback onLoaded);
    // Stops telling the observer about the address (all addresses when url is empty).
    void removeObserver(const void* observer, const std::string& url = {});

    // The network kind; Wi-Fi unless set. With None, downloads fail at once (caches still answer).
    NetworkKind networkKind() const { return network_; }
    void setNetworkKind(NetworkKind kind);
    // The reachability question the picture views ask; counted so tests can see whether it was asked.
    bool isReachableViaWiFi();
    std::size_t reachabilityQueryCountForTesting() const { return reachabilityQueries_; }

    // While scrolling, low-priority downloads wait; they start when scrolling ends.
    bool isScrolling() const { return scrolling_; }
    void setScrolling(bool scrolling);

    // Caches.
    std::shared_ptr<Image> cachedImage(const std::string& url);
    void clearMemory();
    void clearDisk();
    std::string diskCachePath(const std::string& url) const;
    // The disk cache keeps at most this many bytes: past it, the least recently used pictures (written or
    // read longest ago) are deleted. 64 MiB unless set.
    static constexpr std::uint64_t kDefaultDiskLimit = 64u * 1024 * 1024;
    std::uint64_t diskCacheLimit() const { return diskLimit_; }
    void setDiskCacheLimit(std::uint64_t bytes);
    // Pictures reach the disk cache on a worker of their own, in the order they arrived, so a download's
    // callers are told without waiting for a new file: this waits until every picture handed over so far
    // is written (or failed). The disk cache's other calls wait for it themselves.
    void finishDiskWrites();

    // Downloads started or waiting, and everyone still waiting for one.
    std::size_t activeDownloadCount() const;
    std::size_t waitingCount() const;
    std::size_t observerCount(const void* observer) const;

    // Cancels everything and forgets caches in memory, failed addresses, the network kind, scrolling and
    // the disk limit.
    void resetForTesting();

    ~ImageLoader();  // finishes the disk writes

private:
    ImageLoader();

    struct Entry {
        std::shared_ptr<Image> image;
        std::shared_ptr<const std::vector<std::uint8_t>> data;
        std::size_t cost = 0;
        std::uint64_t lastUse = 0;
    };
    struct Waiter {
        std::uint64_t id = 0;
        const void* observer = nullptr;
        bool wantsImage = true;
        Callback callback;
    };
    struct Download {
        std::shared_ptr<HttpTask> task;
        std::vector<Waiter> waiters;
        bool lowPriority = true;
        bool failPending = false;
    };

    // Cache lookups: memory first, then disk (which fills memory).
    const Entry* lookup(const std::string& url, ImageCacheType& from);
    void remember(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> data,
                  std::shared_ptr<Image> image);
    std::uint64_t addWaiter(const std::string& url, Waiter waiter, bool lowPriority, bool start = true);
    void removeWaiter(const std::string& url, std::uint64_t id);
    void startIfAllowed(const std::string& url, Download& download);
    void finish(const std::string& url, std::optional<std::string> error,
                std::shared_ptr<const std::vector<std::uint8_t>> data, bool markFailed = true);
    void failSoon(const std::string& url, const std::string& error, bool markFailed = true);
    // Hands a downloaded picture to the disk writer.
    void storeOnDisk(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    // On the disk writer: stores the picture at path and keeps the folder within the limit.
    void writeToDisk(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Only the folder given is read: the writer never looks at the paths the main thread may change.
    void trimDisk(const std::string& dir, const std::string& keepPath);
    static std::string diskCacheDir();

    std::map<std::string, Entry> memory_;
    std::size_t memoryCost_ = 0;
    std::uint64_t useCounter_ = 0;
    std::map<std::string, Download> downloads_;
    std::set<std::string> failed_;
    std::uint64_t nextWaiter_ = 1;
    NetworkKind network_ = NetworkKind::WiFi;
    bool scrolling_ = false;
    std::size_t reachabilityQueries_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t diskLimit_ = kDefaultDiskLimit;
    // Bytes in the disk cache folder, counted on the first write of the run (nothing before).
    std::optional<std::uint64_t> diskBytes_;
    // The disk cache folder made in this run ("" before the first store, or after a store failed).
    std::string madeDiskDir_;
    // Made at the first store. diskBytes_ and madeDiskDir_ belong to it while it writes; the main thread
    // touches them (and diskLimit_) only after finishDiskWrites().
    std::unique_ptr<SerialQueue> diskWriter_;
};

}  // namespace norvi
