/*
 * Exercises the shared image loader against a local picture server: where an answer comes from
 * (network, memory or disk), how failures and the retry option behave, how observers share or
 * cancel a download, and how scrolling and the network kind hold work back. Pictures are requested
 * through loadImage, or through imageForURL and dataForURL, which register an observer keyed by an
 * owner pointer. The loader is one shared object, so SetUp and TearDown reset it. TearDown also
 * requires that no download or HTTP request is left running, so each test must finish or cancel
 * whatever it starts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "support/PictureServer.h"
#include "support/RunUntil.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that cached pictures, remembered failures and observers from an
        // earlier test cannot answer for this one.
        ImageLoader::shared().resetForTesting();
        RunLoop::main().useManualClock();
        // red.png is a 4 x 2 solid red PNG, text.png serves bytes that are not a picture, and
        // gone.png answers 404.
        server.serve("/red.png", solidPng(4, 2, 255, 0, 0));
        server.serve("/anim.gif", gifBytes());
        server.serve("/text.png", {'h', 'e', 'l', 'l', 'o'});
        server.fail("/gone.png", 404);
    }
    void TearDown() override {
        // A test that leaves a download or a request running fails here.
        EXPECT_EQ(ImageLoader::shared().activeDownloadCount(), 0u);
        EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
        ImageLoader::shared().resetForTesting();
        server.stop();
    }
    static std::vector<std::uint8_t> gifBytes() {
        // A 1 x 1 GIF.
        return {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    }
    // Spins the run loop until the callback fires. If it never fires, the EXPECT below has already
    // failed and a default notice is returned.
    ImageNotice load(const std::string& path, unsigned options = 0) {
        std::optional<ImageNotice> got;
        ImageLoader::shared().loadImage(server.url(path), options, [&](const ImageNotice& n) { got = n; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        // The picture reaches the disk cache on the loader's writer, after its callers were told.
        ImageLoader::shared().finishDiskWrites();
        return got.value_or(ImageNotice{});
    }

    TempEnvironment env;
    PictureServer server;
    ImageLoader& loader = ImageLoader::shared();
};

// Three loads of one address are answered from the network, then from memory, then from disk after
// clearMemory, and the server is hit only once.
TEST_F(ImageLoaderTest, DownloadsThenAnswersFromMemoryAndDiskAtOnce) {
    auto first = load("/red.png");
    ASSERT_TRUE(first.ok()) << *first.error;
    EXPECT_EQ(first.cacheType, ImageCacheType::None);
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image->size(), Size(4, 2));
    EXPECT_EQ(first.image->pixelAt(0, 0), Color::red());
    EXPECT_TRUE(std::filesystem::exists(loader.diskCachePath(server.url("/red.png"))));

    std::optional<ImageNotice> memory;
    loader.loadImage(server.url("/red.png"), 0, [&](const ImageNotice& n) { memory = n; });
    // A memory hit calls the callback inside loadImage itself.
    ASSERT_TRUE(memory) << "answered before returning";
    EXPECT_EQ(memory->cacheType, ImageCacheType::Memory);

    loader.clearMemory();
    std::optional<ImageNotice> disk;
    loader.loadImage(server.url("/red.png"), 0, [&](const ImageNotice& n) { disk = n; });
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->cacheType, ImageCacheType::Disk);
    EXPECT_EQ(disk->image->pixelAt(3, 1), Color::red());
    EXPECT_EQ(server.hits("/red.png"), 1u);
    // The observer way answers from the cache too, and registers nothing then.
    EXPECT_TRUE(loader.imageForURL(server.url("/red.png"), this, nullptr));
    EXPECT_EQ(loader.observerCount(this), 0u);
}

TEST_F(ImageLoaderTest, FailuresAndTheRetryOption) {
    struct Case {
        const char* path;
    } cases[] = {{"/gone.png"}, {"/text.png"}, {"/missing.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto n = load(c.path);
        EXPECT_FALSE(n.ok());
        EXPECT_FALSE(n.image);
    }
    // Without "retry failed" an address that failed fails again without asking the server.
    std::size_t before = server.hits("/gone.png");
    EXPECT_FALSE(load("/gone.png").ok());
    // The unchanged hit count shows that the repeated failure came from the loader's own record of
    // failed addresses.
    EXPECT_EQ(server.hits("/gone.png"), before);
    server.serve("/gone.png", solidPng(1, 1, 0, 0, 255));
    // RetryFailed ignores that record, so the address that now serves a picture is fetched and
    // succeeds.
    auto retried = load("/gone.png", ImageLoadOptions::RetryFailed);
    EXPECT_TRUE(retried.ok());
    EXPECT_GT(server.hits("/gone.png"), before);

    std::optional<ImageNotice> none;
    // Even an empty address gets its callback, later and not ok.
    loader.loadImage("", ImageLoadOptions::RetryFailed, [&](const ImageNotice& n) { none = n; });
    EXPECT_TRUE(runUntil([&] { return none.has_value(); }));
    EXPECT_FALSE(none->ok());
}

TEST_F(ImageLoaderTest, ObserversShareOneDownloadAndGifBytesComeRaw) {
    // The held request keeps the download open, so the second observer joins it instead of
    // starting another.
    server.hold("/anim.gif");
    std::vector<ImageNotice> a, b;
    int keyA = 0, keyB = 0;
    // Nothing is cached yet, so false is returned and keyA is registered as an observer.
    EXPECT_FALSE(loader.dataForURL(server.url("/anim.gif"), &keyA, [&](const ImageNotice& n) { a.push_back(n); }));
    EXPECT_FALSE(loader.imageForURL(server.url("/anim.gif"), &keyB, [&](const ImageNotice& n) { b.push_back(n); }));
    EXPECT_EQ(loader.activeDownloadCount(), 1u);
    EXPECT_EQ(loader.observerCount(&keyA), 1u);
    server.release("/anim.gif");
    ASSERT_TRUE(runUntil([&] { return !a.empty() && !b.empty(); }));
    ASSERT_TRUE(a[0].ok());
    ASSERT_TRUE(a[0].data);
    // dataForURL hands over the served bytes unchanged, while imageForURL gets a decoded image
    // from the same single download.
    EXPECT_EQ(*a[0].data, gifBytes());
    EXPECT_TRUE(b[0].ok());
    EXPECT_TRUE(b[0].image);
    EXPECT_EQ(server.hits("/anim.gif"), 1u);
    // With a null callback the cached bytes are returned directly.
    auto cached = loader.dataForURL(server.url("/anim.gif"), &keyA, nullptr);
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, gifBytes());
}

TEST_F(ImageLoaderTest, RemovingTheLastObserverCancelsTheDownload) {
    server.hold("/red.png");
    int keyA = 0, keyB = 0;
    int told = 0;
    loader.imageForURL(server.url("/red.png"), &keyA, [&](const ImageNotice&) { ++told; });
    loader.imageForURL(server.url("/red.png"), &keyB, [&](const ImageNotice&) { ++told; });
    // The request may already have reached the server; if not, the test waits until it does.
    ASSERT_TRUE(server.hits("/red.png") > 0 || runUntil([&] { return server.hits("/red.png") > 0; }));
    loader.removeObserver(&keyA);
    // keyB still observes, so removing keyA leaves the download running.
    EXPECT_EQ(loader.activeDownloadCount(), 1u);
    loader.removeObserver(&keyB, server.url("/red.png"));
    EXPECT_EQ(loader.activeDownloadCount(), 0u);
    // The HTTP request ends a little after the cancel, which is why the test waits for it.
    EXPECT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
    // The release comes only after cancelling, so the held reply has nowhere to go.
    server.release("/red.png");

    auto handle = loader.loadImage(server.url("/red.png"), 0, [&](const ImageNotice&) { ++told; });
    handle->cancel();
    EXPECT_EQ(loader.activeDownloadCount(), 0u);
    // Running posted work would deliver any callback already queued; told stays 0 for the two
    // observers and the cancelled handle alike.
    RunLoop::main().drainPosted();
    EXPECT_EQ(told, 0);
}

TEST_F(ImageLoaderTest, LowPriorityWaitsWhileScrolling) {
    loader.setScrolling(true);
    std::optional<ImageNotice> low, normal;
    // While scrolling, a LowPriority load is queued rather than started, whereas a normal load
    // starts at once.
    loader.loadImage(server.url("/red.png"), ImageLoadOptions::LowPriority, [&](const ImageNotice& n) { low = n; });
    EXPECT_EQ(loader.activeDownloadCount(), 0u);
    loader.loadImage(server.url("/anim.gif"), 0, [&](const ImageNotice& n) { normal = n; });
    EXPECT_EQ(loader.activeDownloadCount(), 1u);
    EXPECT_TRUE(runUntil([&] { return normal.has_value(); }));
    EXPECT_FALSE(low);
    // red.png has not been requested at all while scrolling lasts.
    EXPECT_EQ(server.hits("/red.png"), 0u);
    loader.setScrolling(false);
    EXPECT_TRUE(runUntil([&] { return low.has_value(); }));
    EXPECT_TRUE(low->ok());
}

TEST_F(ImageLoaderTest, NoNetworkFailsButTheCacheStillAnswers) {
    EXPECT_TRUE(load("/red.png").ok());
    loader.setNetworkKind(NetworkKind::None);
    EXPECT_FALSE(loader.isReachableViaWiFi());
    // With no network, a picture already cached is still answered.
    EXPECT_TRUE(loader.cachedImage(server.url("/red.png")));
    auto n = load("/anim.gif");
    EXPECT_FALSE(n.ok());
    // The failing load never reaches the server.
    EXPECT_EQ(server.hits("/anim.gif"), 0u);
    loader.setNetworkKind(NetworkKind::Cellular);
    EXPECT_FALSE(loader.isReachableViaWiFi());
    // Failing for want of a network does not mark the address as failed.
    EXPECT_TRUE(load("/anim.gif").ok());
    loader.setNetworkKind(NetworkKind::WiFi);
    EXPECT_TRUE(loader.isReachableViaWiFi());
    // Three equals the number of isReachableViaWiFi calls made above.
    EXPECT_EQ(loader.reachabilityQueryCountForTesting(), 3u);
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

// The disk cache keeps within its limit by deleting the pictures used longest ago; a read from disk
// counts as a use.
// The folder is made once per run; one removed behind the loader's back (or by clearDisk) is made again.
TEST_F(ImageLoaderTest, DiskCacheFolderRemovedIsMadeAgain) {
    namespace fs = std::filesystem;
    server.serve("/blue.png", solidPng(2, 2, 0, 0, 255));
    server.serve("/green.png", solidPng(2, 2, 0, 255, 0));
    const auto folder = fs::path(loader.diskCachePath(server.url("/red.png"))).parent_path();
    EXPECT_FALSE(loader.cachedImage(server.url("/red.png")));
    // Only the lookup was made so far, and the folder does not exist yet.
    EXPECT_FALSE(fs::exists(folder)) << "a lookup only reads";

    ASSERT_TRUE(load("/red.png").ok());
    EXPECT_TRUE(fs::exists(loader.diskCachePath(server.url("/red.png"))));
    // The folder is removed behind the loader's back; the next write has to make it again.
    fs::remove_all(folder);
    ASSERT_TRUE(load("/green.png").ok());
    EXPECT_TRUE(fs::exists(loader.diskCachePath(server.url("/green.png"))));
    // Masking with perms::all keeps the permission bits only, and these must be read, write and
    // execute for the owner alone.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    loader.clearDisk();
    loader.clearMemory();
    ASSERT_TRUE(load("/blue.png").ok());
    EXPECT_TRUE(fs::exists(loader.diskCachePath(server.url("/blue.png"))));
}

// The disk cache's own calls wait for the writes handed over before them: a clear right after a download
// leaves nothing, and a reset never lets an old write land in the next test's folder.
TEST_F(ImageLoaderTest, ClearingRightAfterADownloadLeavesNoPicture) {
    namespace fs = std::filesystem;
    // The same download is repeated three times so that a write landing after the clear would show
    // up on some round.
    const auto folder = fs::path(loader.diskCachePath(server.url("/red.png"))).parent_path();
    for (int i = 0; i < 3; ++i) {
        bool done = false;
        loader.loadImage(server.url("/red.png"), ImageLoadOptions::RetryFailed, [&](const ImageNotice& n) {
            EXPECT_TRUE(n.ok());
            done = true;
        });
        ASSERT_TRUE(runUntil([&] { return done; }));
        loader.clearDisk();
        loader.clearMemory();
        // If the pending write could land after clearDisk, finishing writes here would bring the
        // folder back.
        loader.finishDiskWrites();
        EXPECT_FALSE(fs::exists(folder)) << i;
    }
}

TEST_F(ImageLoaderTest, DiskCacheEvictsTheLeastRecentlyUsedPastItsLimit) {
    namespace fs = std::filesystem;
    EXPECT_EQ(loader.diskCacheLimit(), ImageLoader::kDefaultDiskLimit);
    const auto picture = solidPng(16, 16, 0, 0, 255);
    for (const char* path : {"/a.png", "/b.png", "/c.png", "/d.png"}) server.serve(path, picture);
    // With picture size P the limit is 3.5P, so three pictures (3P) fit and a fourth (4P) forces
    // one out, leaving 3P.
    loader.setDiskCacheLimit(3 * picture.size() + picture.size() / 2);
    auto onDisk = [&](const char* path) { return fs::exists(loader.diskCachePath(server.url(path))); };

    for (const char* path : {"/a.png", "/b.png", "/c.png"}) ASSERT_TRUE(load(path).ok()) << path;
    EXPECT_TRUE(onDisk("/a.png") && onDisk("/b.png") && onDisk("/c.png"));
    // "a" is read again from disk (not memory), so "b" is now the least recently used.
    loader.clearMemory();
    // This read comes from disk because memory was just cleared, and it counts as a use, so the
    // order from least recently used is b, c, a.
    ASSERT_TRUE(loader.cachedImage(server.url("/a.png")));
    ASSERT_TRUE(load("/d.png").ok());
    EXPECT_TRUE(onDisk("/a.png"));
    EXPECT_FALSE(onDisk("/b.png"));
    EXPECT_TRUE(onDisk("/c.png"));
    EXPECT_TRUE(onDisk("/d.png"));

    // A lower limit applies from the next write; the picture just stored always stays.
    loader.setDiskCacheLimit(1);
    loader.clearMemory();
    // b is stored under a 1-byte limit; every other file is removed, but b, the picture just
    // written, stays.
    ASSERT_TRUE(load("/b.png").ok());
    EXPECT_TRUE(onDisk("/b.png"));
    EXPECT_FALSE(onDisk("/a.png") || onDisk("/c.png") || onDisk("/d.png"));
    std::uint64_t total = 0;
    for (auto& e : fs::directory_iterator(fs::path(loader.diskCachePath(server.url("/b.png"))).parent_path()))
        total += e.file_size();
    // The folder's total size equals one picture, so b is the only file left.
    EXPECT_EQ(total, picture.size());
}

}  // namespace
}  // namespace norvi
