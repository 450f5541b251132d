/*
 * Gives pictures by address from three places in turn: a memory map, files in a cache folder named
 * by the address's MD5 digest, and an HttpClient GET. A miss adds a Waiter to the address's entry
 * in downloads_, so every caller of one address shares a single download; finish() decodes the
 * reply, remembers it, queues the disk write on a serial queue and then tells each waiter.
 * Failures that are known at once go through failSoon(), so their callbacks run on a later
 * main-loop turn and never inside the call that asked. generation_ makes reports queued before
 * resetForTesting() do nothing. Memory stays under kMemoryLimit by least recent use, and the disk
 * stays under diskLimit_ by file time.
 */
#include "platform/net/ImageLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/codec/Md5.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"

namespace norvi {

namespace {
// Decoded pictures and bytes kept in memory, by their pixel and byte sizes.
constexpr std::size_t kMemoryLimit = 48u * 1024 * 1024;

// A missing file (the usual answer for a picture not seen before) costs one failed open.
std::shared_ptr<const std::vector<std::uint8_t>> readFile(const std::string& path) {
    // Returns null for a missing file. A read error other than EINTR stops the loop and keeps the
    // bytes read so far.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    struct stat info {};
    // Reserving the size given by fstat saves regrowing the buffer; when fstat fails or gives 0,
    // the reserve is skipped.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes->reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    ::close(fd);
    // An empty file counts as missing, so the caller goes on to a download.
    if (bytes->empty()) return nullptr;
    return bytes;
}

// Written beside the target and renamed, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits in the same folder, so the rename stays on one file system.
    std::string tmp = path + ".part";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write may write only part of the buffer, so the loop goes on from done until every byte is
    // out.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The file's time orders the eviction: stamped from the fine clock (as a read's use is), because the
    // file system's own stamp is coarse enough that pictures stored in a row could tie and evict in any order.
    struct timespec now[2]{};
    ::clock_gettime(CLOCK_REALTIME, &now[0]);
    // The access time and the modification time both get the same instant.
    now[1] = now[0];
    ::futimens(fd, now);
    // The rename happens only when close succeeded and every byte was written; otherwise the
    // temporary file is removed.
    bool ok = ::close(fd) == 0 && done == bytes.size();
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    std::remove(tmp.c_str());
    return false;
}

// Looks at the "GIF" signature in a buffer of at least 6 bytes. It lets GIF bytes be cached and
// stored even when Image::fromData gives no image.
bool isGif(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 6 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}
}  // namespace

// Cancelling twice does nothing. When this was the address's last waiter, removeWaiter also
// cancels the download.
void ImageLoader::Load::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    ImageLoader::shared().removeWaiter(url_, waiter_);
}

ImageLoader::ImageLoader() = default;

ImageLoader::~ImageLoader() = default;

void ImageLoader::finishDiskWrites() {
    if (diskWriter_) diskWriter_->waitUntilIdle();
}

ImageLoader& ImageLoader::shared() {
    // A function-local static, so there is one loader for the process and it is made on first use.
    static ImageLoader loader;
    return loader;
}

std::string ImageLoader::diskCacheDir() {
    // Found without making it: a lookup only reads, and storeOnDisk makes the folder when it first writes.
    return Paths::home() + "/Library/Caches/images";
}

std::string ImageLoader::diskCachePath(const std::string& url) const {
    // The name is a digest of the address: no part of the address reaches the file system.
    return diskCacheDir() + "/" + md5Hex(url);
}

// A memory hit moves lastUse up to the newest counter value. A disk hit is decoded and put in
// memory, so the next lookup of that address is a memory hit.
const ImageLoader::Entry* ImageLoader::lookup(const std::string& url, ImageCacheType& from) {
    auto it = memory_.find(url);
    if (it != memory_.end()) {
        it->second.lastUse = ++useCounter_;
        from = ImageCacheType::Memory;
        return &it->second;
    }
    const std::string path = diskCachePath(url);
    auto bytes = readFile(path);
    if (!bytes) return nullptr;
    // A read counts as a use: the file's time orders the eviction.
    std::error_code ec;
    // Any error in this touch is ignored; the picture is still used.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    auto image = Image::fromData(*bytes);
    // A file that is neither decodable nor a GIF is passed over, so the caller downloads the
    // address again.
    if (!image && !isGif(*bytes)) return nullptr;
    remember(url, bytes, image);
    from = ImageCacheType::Disk;
    // remember() keeps the entry just added, so this second find gives back a pointer to the
    // stored entry.
    auto again = memory_.find(url);
    return again == memory_.end() ? nullptr : &again->second;
}

void ImageLoader::remember(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> data,
                           std::shared_ptr<Image> image) {
    // A picture is decoded when first drawn; it is counted at its decoded size from the start.
    std::size_t cost = (data ? data->size() : 0) +
                       (image ? static_cast<std::size_t>(image->pixelWidth()) * image->pixelHeight() * 4 : 0);
    // The old entry's cost is taken off first, so memoryCost_ stays equal to the sum of the costs
    // of the entries held.
    auto old = memory_.find(url);
    if (old != memory_.end()) {
        memoryCost_ -= old->second.cost;
        memory_.erase(old);
    }
    memory_[url] = Entry{std::move(image), std::move(data), cost, ++useCounter_};
    memoryCost_ += cost;
    // Drop the least recently used pictures past the limit (never the one just added).
    while (memoryCost_ > kMemoryLimit && memory_.size() > 1) {
        auto victim = memory_.end();
        for (auto it = memory_.begin(); it != memory_.end(); ++it)
            if (it->first != url && (victim == memory_.end() || it->second.lastUse < victim->second.lastUse))
                victim = it;
        if (victim == memory_.end()) break;
        memoryCost_ -= victim->second.cost;
        memory_.erase(victim);
    }
}

// Reads memory or disk only; no download is started.
std::shared_ptr<Image> ImageLoader::cachedImage(const std::string& url) {
    ImageCacheType from = ImageCacheType::None;
    const Entry* e = lookup(url, from);
    return e ? e->image : nullptr;
}

// On a cached image, the callback runs before this returns, and the returned load is already
// marked cancelled, so cancel() is a no-op. Otherwise a waiter is added, and an empty address or
// one that failed before is reported on a later main-loop turn.
std::shared_ptr<ImageLoader::Load> ImageLoader::loadImage(const std::string& url, unsigned options, Callback callback) {
    auto load = std::make_shared<Load>();
    load->url_ = url;
    ImageCacheType from = ImageCacheType::None;
    if (const Entry* e = url.empty() ? nullptr : lookup(url, from); e && e->image) {
        ImageNotice notice{url, e->image, e->data, std::nullopt, from};
        load->cancelled_ = true;  // finished: nothing left to cancel
        if (callback) callback(notice);
        return load;
    }
    Waiter waiter;
    waiter.wantsImage = true;
    waiter.callback = std::move(callback);
    // An address that failed before fails without a download (the server is not asked again).
    bool failedBefore = !url.empty() && !(options & ImageLoadOptions::RetryFailed) && failed_.count(url);
    load->waiter_ = addWaiter(url, std::move(waiter), (options & ImageLoadOptions::LowPriority) != 0, !failedBefore);
    if (url.empty()) {
        failSoon(url, "no address");
    } else if (failedBefore) {
        failSoon(url, "failed before");
    }
    return load;
}

// Returns the cached image at once, or null and calls onLoaded later. failed_ is not consulted
// here, unlike in loadImage. The observer tag lets removeObserver drop this waiter.
std::shared_ptr<Image> ImageLoader::imageForURL(const std::string& url, const void* observer, Callback onLoaded) {
    ImageCacheType from = ImageCacheType::None;
    if (const Entry* e = url.empty() ? nullptr : lookup(url, from); e && e->image) return e->image;
    Waiter waiter;
    waiter.observer = observer;
    waiter.wantsImage = true;
    waiter.callback = std::move(onLoaded);
    addWaiter(url, std::move(waiter), false);
    if (url.empty()) failSoon(url, "no address");
    return nullptr;
}

std::shared_ptr<const std::vector<std::uint8_t>> ImageLoader::dataForURL(const std::string& url, const void* observer,
                                                                         Callback onLoaded) {
    ImageCacheType from = ImageCacheType::None;
    // Only data is needed here, so a GIF entry that has no decoded image still counts as a hit.
    if (const Entry* e = url.empty() ? nullptr : lookup(url, from); e && e->data) return e->data;
    Waiter waiter;
    waiter.observer = observer;
    // With wantsImage false, the notice carries the bytes even when they do not decode.
    waiter.wantsImage = false;
    waiter.callback = std::move(onLoaded);
    addWaiter(url, std::move(waiter), false);
    if (url.empty()) failSoon(url, "no address");
    return nullptr;
}

// Ids come from nextWaiter_, so they are unique across all addresses. downloads_[url] makes the
// entry on first use. One waiter that is not low priority makes the whole download normal
// priority, and it never goes back to low. An empty address gets an entry but never starts.
std::uint64_t ImageLoader::addWaiter(const std::string& url, Waiter waiter, bool lowPriority, bool start) {
    waiter.id = nextWaiter_++;
    std::uint64_t id = waiter.id;
    auto& download = downloads_[url];
    download.waiters.push_back(std::move(waiter));
    if (!lowPriority) download.lowPriority = false;
    if (!url.empty() && start) startIfAllowed(url, download);
    return id;
}

void ImageLoader::startIfAllowed(const std::string& url, Download& download) {
    // Nothing to do when a request is already running or a failure is already posted.
    if (download.task || download.failPending) return;
    if (network_ == NetworkKind::None) {
        // Not the address's fault: it is not marked as failed.
        failSoon(url, "The network is not reachable.", false);
        return;
    }
    // Held back until setScrolling(false) calls this again.
    if (scrolling_ && download.lowPriority) return;
    // The generation is captured, so a report that arrives after resetForTesting() is dropped.
    std::uint64_t generation = generation_;
    // The task lives in the download, so removing the last waiter cancels it. Any status other
    // than 200 fails; for example, 404 gives "HTTP status 404".
    download.task = HttpClient::shared().get(url, [this, url, generation](const HttpResult& result) {
        if (generation != generation_) return;
        if (!result.ok) {
            finish(url, result.errorText.empty() ? std::string("transfer failed") : result.errorText, nullptr);
        } else if (result.status != 200) {
            finish(url, "HTTP status " + std::to_string(result.status), nullptr);
        } else {
            finish(url, std::nullopt,
                   std::make_shared<const std::vector<std::uint8_t>>(result.body.begin(), result.body.end()));
        }
    });
}

// Only one failure is posted per download. When it runs, it checks that the download still exists
// and still has failPending set. Waiters removed in the meantime erase the entry, and then nothing
// is delivered.
void ImageLoader::failSoon(const std::string& url, const std::string& error, bool markFailed) {
    auto it = downloads_.find(url);
    if (it == downloads_.end() || it->second.failPending) return;
    it->second.failPending = true;
    std::uint64_t generation = generation_;
    RunLoop::main().post([this, url, error, generation, markFailed] {
        if (generation != generation_) return;
        auto found = downloads_.find(url);
        if (found == downloads_.end() || !found->second.failPending) return;
        finish(url, error, nullptr, markFailed);
    });
}

// The waiters are moved out and the entry erased before any callback runs, so a callback that
// loads the same address again gets a fresh download.
void ImageLoader::finish(const std::string& url, std::optional<std::string> error,
                         std::shared_ptr<const std::vector<std::uint8_t>> data, bool markFailed) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    std::vector<Waiter> waiters = std::move(it->second.waiters);
    downloads_.erase(it);

    std::shared_ptr<Image> image;
    // Bytes that neither decode nor are a GIF are not cached, not stored and not marked as failed.
    // Waiters that want an image get "not a picture", and waiters that want data still get the
    // bytes.
    if (!error && data && !data->empty()) {
        image = Image::fromData(*data);
        if (image || isGif(*data)) {
            remember(url, data, image);
            storeOnDisk(url, data);
            failed_.erase(url);
        }
    } else if (!error) {
        // A 200 reply with no body counts as a failure.
        error = "empty reply";
    }
    // A network-unreachable failure passes markFailed = false, so that address is tried again
    // later.
    if (error && markFailed && !url.empty()) failed_.insert(url);

    for (auto& w : waiters) {
        // Built whole, never changed after: GCC 12 under the sanitizers wrongly takes an optional that is copied
        // in and then assigned for one that may be read uninitialized.
        const bool failed = error || (w.wantsImage && !image);
        // Example: GIF bytes with no decoded image. A waiter that wants an image gets no image, no
        // data and "not a picture", while a data waiter gets the bytes and no error. A downloaded
        // picture always reports the cache type None.
        const ImageNotice notice{url, failed ? nullptr : image, failed && w.wantsImage ? nullptr : data,
                                 failed ? std::optional<std::string>(error.value_or("not a picture")) : std::nullopt,
                                 ImageCacheType::None};
        if (w.callback) w.callback(notice);
    }
}

void ImageLoader::storeOnDisk(const std::string& url, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    // Writes are never cut: the writer finishes what it was handed before it goes.
    if (!diskWriter_) diskWriter_ = std::make_unique<SerialQueue>(SerialQueue::AtEnd::RunQueued);
    // The path is worked out now, on the caller's side. The bytes are shared with the memory
    // entry, and the write runs later on the serial queue, in the order the writes were queued.
    diskWriter_->enqueue([this, path = diskCachePath(url), bytes = std::move(bytes)] { writeToDisk(path, *bytes); });
}

// Runs on the writer queue. replaced is the size of any file being overwritten; ec is set when
// there was none.
void ImageLoader::writeToDisk(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    std::error_code ec;
    const auto replaced = std::filesystem::file_size(path, ec);
    // The folder is made (and looked at) once per location, not for every picture; one removed behind our
    // back makes the write fail, and is made again for a second try.
    bool stored = dir == madeDiskDir_ && writeFileAtomically(path, bytes);
    if (!stored) {
        madeDiskDir_.clear();
        if (!makeDirectories(dir, 0700)) return;
        madeDiskDir_ = dir;
        if (!writeFileAtomically(path, bytes)) return;
    }
    // Worked example: a count of 1000, a replaced file of 300 and 400 new bytes give 1000 − 300 +
    // 400 = 1100. min() keeps the count from wrapping below zero when it is too small.
    if (diskBytes_) *diskBytes_ = *diskBytes_ - std::min(*diskBytes_, ec ? 0 : replaced) + bytes.size();
    // An unknown count (after a reset) always leads to a full rescan, which sets the count again.
    if (!diskBytes_ || *diskBytes_ > diskLimit_) trimDisk(dir, path);
}

// Counts the regular files in the folder and removes the oldest by modification time until the
// total is at most diskLimit_. It then stores the total that is left as diskBytes_.
void ImageLoader::trimDisk(const std::string& dir, const std::string& keepPath) {
    namespace fs = std::filesystem;
    struct CachedFile {
        fs::file_time_type time;
        std::uint64_t size;
        fs::path path;
    };
    std::vector<CachedFile> files;
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const auto size = it->file_size(entryError);
        // The time is read only when the size was read; an entry that fails either read is skipped
        // and not counted.
        const auto time = entryError ? fs::file_time_type::min() : it->last_write_time(entryError);
        if (entryError) continue;
        files.push_back({time, size, it->path()});
        total += size;
    }
    if (total > diskLimit_) {
        std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) { return a.time < b.time; });
        for (const auto& f : files) {
            if (total <= diskLimit_) break;
            if (f.path == keepPath) continue;  // the picture just stored stays, whatever its size
            // A file that cannot be removed stays in the total.
            if (fs::remove(f.path, ec)) total -= f.size;
        }
    }
    diskBytes_ = total;
}

void ImageLoader::setDiskCacheLimit(std::uint64_t bytes) {
    // Queued writes finish first, so none of them runs against the old limit or count.
    finishDiskWrites();
    diskLimit_ = bytes;
    // Clearing the count means the next write rescans the folder and trims it.
    diskBytes_.reset();  // counted again, and trimmed, on the next write
}

// When the last waiter leaves, the request is cancelled and the entry dropped, so a posted
// failSoon finds nothing and stays silent.
void ImageLoader::removeWaiter(const std::string& url, std::uint64_t id) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    auto& ws = it->second.waiters;
    ws.erase(std::remove_if(ws.begin(), ws.end(), [id](const Waiter& w) { return w.id == id; }), ws.end());
    if (ws.empty()) {
        if (it->second.task) it->second.task->cancel();
        downloads_.erase(it);
    }
}

// An empty url removes the observer's waiters from every address, and each address left with no
// waiters has its download cancelled.
void ImageLoader::removeObserver(const void* observer, const std::string& url) {
    if (!observer) return;
    for (auto it = downloads_.begin(); it != downloads_.end();) {
        if (!url.empty() && it->first != url) {
            ++it;
            continue;
        }
        auto& ws = it->second.waiters;
        ws.erase(std::remove_if(ws.begin(), ws.end(), [observer](const Waiter& w) { return w.observer == observer; }),
                 ws.end());
        if (ws.empty()) {
            if (it->second.task) it->second.task->cancel();
            it = downloads_.erase(it);
        } else {
            ++it;
        }
    }
}

// None is only recorded: downloads already running go on. Any other kind starts the waiting
// downloads, but low-priority ones still wait while scrolling.
void ImageLoader::setNetworkKind(NetworkKind kind) {
    network_ = kind;
    if (kind == NetworkKind::None) return;
    for (auto& [url, download] : downloads_)
        if (!url.empty()) startIfAllowed(url, download);
}

bool ImageLoader::isReachableViaWiFi() {
    // Every call is counted, whatever the answer.
    ++reachabilityQueries_;
    return network_ == NetworkKind::WiFi;
}

void ImageLoader::setScrolling(bool scrolling) {
    // Ending a scroll starts the low-priority downloads that were held back.
    scrolling_ = scrolling;
    if (scrolling) return;
    for (auto& [url, download] : downloads_)
        if (!url.empty()) startIfAllowed(url, download);
}

// Only the memory tier is emptied; files and downloads are left alone.
void ImageLoader::clearMemory() {
    memory_.clear();
    memoryCost_ = 0;
}

void ImageLoader::clearDisk() {
    // After the folder is removed, the count and the made-folder record are forgotten, so the next
    // write makes the folder again and recounts.
    finishDiskWrites();
    std::error_code ec;
    std::filesystem::remove_all(diskCacheDir(), ec);
    diskBytes_.reset();
    madeDiskDir_.clear();
}

// Counts only the downloads that have a request; ones held back or waiting on a posted failure are
// left out.
std::size_t ImageLoader::activeDownloadCount() const {
    std::size_t n = 0;
    for (auto& [url, d] : downloads_)
        if (d.task) ++n;
    return n;
}

std::size_t ImageLoader::waitingCount() const {
    std::size_t n = 0;
    for (auto& [url, d] : downloads_) n += d.waiters.size();
    return n;
}

std::size_t ImageLoader::observerCount(const void* observer) const {
    std::size_t n = 0;
    for (auto& [url, d] : downloads_)
        for (auto& w : d.waiters)
            if (w.observer == observer) ++n;
    return n;
}

// Bumping generation_ makes every report already queued by HttpClient or failSoon return without
// effect, beyond cancelling the running tasks.
void ImageLoader::resetForTesting() {
    finishDiskWrites();
    ++generation_;
    for (auto& [url, d] : downloads_)
        if (d.task) d.task->cancel();
    downloads_.clear();
    failed_.clear();
    clearMemory();
    network_ = NetworkKind::WiFi;
    scrolling_ = false;
    reachabilityQueries_ = 0;
    diskLimit_ = kDefaultDiskLimit;
    diskBytes_.reset();
    madeDiskDir_.clear();
}

}  // namespace norvi
