/*
 * Exercises NVGIFImageView from raw bytes to shown frames. getGifFrames splits a GIF into
 * standalone per-frame files with their delay, disposal and area, and compose paints those frames
 * onto a shared canvas. The view then plays the composed images for the sum of the delays. Larger
 * inputs are composed on GifDecodeQueue and the result comes back as work posted to the main
 * RunLoop, so tests wait for the queue to go idle and then drain that work before checking.
 * Loading by address goes through setImageURL, then imageLoaded or imageLoadFailed, which act only
 * for the address currently set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "support/TempEnvironment.h"
#include "widgets/GifDecodeQueue.h"
#include "widgets/NVGIFImageView.h"

namespace norvi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a fixture from the gif folder under NORVI_TEST_FIXTURES as raw bytes. A missing file
// records a failure, but the test goes on with whatever was read, which for an unopened stream is
// nothing. The extra parentheses stop the vector construction from being parsed as a function
// declaration.
Bytes fixture(const std::string& name) {
    std::string path = NORVI_TEST_FIXTURES;
    path.append("/gif/").append(name);
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

// A null image yields a default Color, so a missing frame fails the comparison instead of crashing
// the test.
Color pixel(const std::shared_ptr<Image>& image, int x, int y) { return image ? image->pixelAt(x, y) : Color(); }

// Delegate that counts successful loads and keeps each failure message in order, so tests can
// check how often and with what the view reported.
class Recorder : public NVGIFImageViewDelegate {
public:
    int loaded = 0;
    std::vector<std::string> errors;
    bool imageViewLoadedImage(NVGIFImageView&) override {
        ++loaded;
        return true;
    }
    bool imageViewFailedToLoadImage(NVGIFImageView&, const std::string& e) override {
        errors.push_back(e);
        return true;
    }
};

class GifImageViewTest : public ::testing::Test {
protected:
    // Each test starts from an empty main loop on a manual clock, so animation time moves only
    // when a test calls advanceBy.
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
    }
    // Resetting again stops work posted by this test from running in the next one.
    void TearDown() override { RunLoop::main().resetForTesting(); }
    // An address goes to the image loader, whose disk cache lives in the app's home: a temporary one.
    TempEnvironment env;
};

// two_frames.gif holds a full 4 by 4 first frame and a 2 by 2 second frame placed at (1, 1).
TEST_F(GifImageViewTest, SplitsFramesWithDelaysDisposalAndAreas) {
    auto frames = NVGIFImageView::getGifFrames(fixture("two_frames.gif"));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delay, 10);
    EXPECT_EQ(frames[1].delay, 30);
    EXPECT_EQ(frames[1].disposalMethod, 1);
    EXPECT_EQ(frames[0].area, Rect(0, 0, 4, 4));
    EXPECT_EQ(frames[1].area, Rect(1, 1, 2, 2));
    EXPECT_EQ(frames[1].header, (Bytes{0x21, 0xF9, 0x04, 0x04, 30, 0, 0, 0}));
    // Every split frame is a GIF89a file of its own, at least as long as the signature plus the
    // screen descriptor, and closed by the 0x3B trailer, so each can be decoded alone.
    for (auto& f : frames) {
        ASSERT_GE(f.data.size(), 13u);
        EXPECT_EQ(std::string(f.data.begin(), f.data.begin() + 6), "GIF89a");
        EXPECT_EQ(f.data.back(), 0x3B);
    }
    // An image before the first extension belongs to no frame; a local table travels with its frame.
    auto local = NVGIFImageView::getGifFrames(fixture("local_table.gif"));
    ASSERT_EQ(local.size(), 2u);
    // Frame 0 comes out red and frame 1 green at (1, 1). Index 2 is past the last frame, so both
    // the data lookup and the image lookup come back empty.
    auto view = NVGIFImageView::initWithGIFData(fixture("local_table.gif"));
    EXPECT_EQ(pixel(view->getFrameAsImageAtIndex(0), 0, 0), kRed);
    EXPECT_EQ(pixel(view->getFrameAsImageAtIndex(1), 1, 1), kGreen);
    EXPECT_FALSE(view->getFrameAsDataAtIndex(2));
    EXPECT_EQ(view->getFrameAsImageAtIndex(2), nullptr);
}

TEST_F(GifImageViewTest, PlaysComposedFramesOverTheSumOfDelays) {
    auto view = NVGIFImageView::initWithGIFData(fixture("two_frames.gif"));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->animationImages().size(), 2u);
    // The duration is the sum of the delays read as hundredths of a second: (10 + 30) / 100 = 0.4.
    // Playback begins without any call to start it.
    EXPECT_DOUBLE_EQ(view->animationDuration(), 0.4);
    EXPECT_EQ(view->animationRepeatCount(), 0);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(pixel(view->image(), 1, 1), kRed);
    // The second composed frame is green only inside its 2 by 2 area and keeps the first frame's
    // red elsewhere, so each frame is drawn over the canvas left by the one before.
    auto second = view->animationImages()[1];
    EXPECT_EQ(pixel(second, 1, 1), kGreen);
    EXPECT_EQ(pixel(second, 0, 0), kRed);
    EXPECT_EQ(view->displayedImage(), view->animationImages()[0]);
    // Advancing 0.2 s passes the first frame's 0.1 s but not the 0.4 s total, so the second frame
    // is on screen.
    RunLoop::main().advanceBy(0.2);
    EXPECT_EQ(view->displayedImage(), second);
}

TEST_F(GifImageViewTest, DisposalMethodsShapeTheNextFrame) {
    struct Case {
        const char* file;
        Color inArea;  // at (7, 7) in the third composed frame
    } cases[] = {{"disposal1.gif", kRed}, {"disposal2.gif", Color::clear()}, {"disposal3.gif", kBlue}};
    // In each fixture the second frame paints red at (7, 7) and then differs in its disposal. The
    // third composed frame shows that red kept, cleared to transparent, or restored to the blue
    // that was there before. The points (0, 0) and (18, 18) lie outside that area and read the
    // same in every case.
    for (auto& c : cases) {
        auto view = NVGIFImageView::initWithGIFData(fixture(c.file));
        ASSERT_EQ(view->animationImages().size(), 3u) << c.file;
        auto third = view->animationImages()[2];
        EXPECT_EQ(pixel(third, 7, 7), c.inArea) << c.file;
        EXPECT_EQ(pixel(third, 0, 0), kGreen) << c.file;
        EXPECT_EQ(pixel(third, 18, 18), kBlue) << c.file;
        EXPECT_EQ(pixel(view->animationImages()[1], 7, 7), kRed) << c.file;
        // The last frame's delay of 0 counts as 10.
        EXPECT_DOUBLE_EQ(view->animationDuration(), 0.3) << c.file;
    }
}

TEST_F(GifImageViewTest, StillPictures) {
    // A still fixture yields no frames and no animation but is still decoded as the view's image.
    auto still = NVGIFImageView::initWithGIFData(fixture("still87a.gif"));
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->GIF_frames().empty());
    EXPECT_FALSE(still->isAnimating());
    EXPECT_EQ(pixel(still->image(), 0, 0), kRed);
    EXPECT_EQ(pixel(still->image(), 2, 1), kBlue);

    // With animation disabled, the two-frame file shows only its first picture as a still.
    NVGIFImageView disabled;
    disabled.setGIF_disable(true);
    disabled.setData(fixture("two_frames.gif"));
    EXPECT_FALSE(disabled.isAnimating());
    EXPECT_EQ(pixel(disabled.image(), 0, 0), kRed);

    // Three bytes make no view, four bytes are not taken for a GIF, and two bytes set on a plain
    // view leave it without an image.
    EXPECT_EQ(NVGIFImageView::initWithGIFData({0x47, 0x49, 0x46}), nullptr);
    EXPECT_FALSE(NVGIFImageView::isGifImage({0x47, 0x49, 0x46, 0x39}));
    NVGIFImageView shortData;
    shortData.setData({1, 2});
    EXPECT_EQ(shortData.image(), nullptr);
}

TEST_F(GifImageViewTest, BrokenFilesNeverStopTheViewOrReadPastTheEnd) {
    // The second frame's image is cut off: the frame has no picture and repeats the canvas.
    auto cut = NVGIFImageView::initWithGIFData(fixture("truncated_in_second_image.gif"));
    // The cut frame keeps its place and its delay, so the count stays 2 and the duration still
    // sums to 0.4. Its empty data leaves the red canvas unchanged at (1, 1).
    ASSERT_EQ(cut->GIF_frames().size(), 2u);
    EXPECT_TRUE(cut->GIF_frames()[1].data.empty());
    ASSERT_EQ(cut->animationImages().size(), 2u);
    EXPECT_EQ(pixel(cut->animationImages()[1], 1, 1), kRed);
    EXPECT_DOUBLE_EQ(cut->animationDuration(), 0.4);

    for (const char* name :
         {"huge_screen.gif", "overlong_block.gif", "extensions_only.gif", "local_table_past_end.gif"}) {
        // Each of these malformed files still yields a view, only one that does not animate.
        auto view = NVGIFImageView::initWithGIFData(fixture(name));
        ASSERT_TRUE(view) << name;
        EXPECT_FALSE(view->isAnimating()) << name;
    }
}

TEST_F(GifImageViewTest, EveryPrefixAndCorruptionOfTheFixturesIsSafe) {
    unsigned seed = 7;
    for (const char* name : {"two_frames.gif", "disposal2.gif", "disposal3.gif", "local_table.gif", "still87a.gif"}) {
        Bytes whole = fixture(name);
        // Feeds every prefix, from zero bytes up to the whole file. Each frame that has data must
        // still end in the 0x3B trailer, even when the input was cut.
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            NVGIFImageView view;
            view.setData(prefix);
            for (auto& f : view.GIF_frames()) {
                if (f.data.empty()) continue;
                EXPECT_EQ(f.data.back(), 0x3B) << name << " " << n;
            }
        }
        // Makes 200 copies of each fixture with three bytes overwritten in each copy. The only
        // requirement is that setData returns.
        for (int round = 0; round < 200; ++round) {
            Bytes bad = whole;
            for (int k = 0; k < 3; ++k) {
                // Linear congruential step. The seed carries across rounds and fixtures, so the
                // same corruptions repeat on every run. Positions start at 6, leaving the
                // signature intact, which needs each fixture to be longer than six bytes.
                seed = seed * 1103515245u + 12345u;
                std::size_t at = 6 + (seed >> 8) % (bad.size() - 6);
                bad[at] = static_cast<std::uint8_t>(seed >> 20);
            }
            NVGIFImageView view;
            view.setData(bad);
        }
    }
}

// A view built with a placeholder shows it until bytes arrive for the address it asked for. Bytes
// for other.gif are dropped without any delegate call.
TEST_F(GifImageViewTest, AddressRoadShowsPlaceholderAndTakesOnlyItsOwnBytes) {
    auto placeholder = Image::withSize(Size(5, 5));
    auto recorder = std::make_shared<Recorder>();
    auto view = std::make_shared<NVGIFImageView>(placeholder, recorder);
    EXPECT_EQ(view->image(), placeholder);
    view->setImageURL("http://pics/a.gif");
    EXPECT_EQ(view->image(), placeholder);
    view->imageLoaded("http://pics/other.gif", fixture("two_frames.gif"));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(recorder->loaded, 0);
    // Matching bytes start the animation and tell the delegate once.
    view->imageLoaded("http://pics/a.gif", fixture("two_frames.gif"));
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(recorder->loaded, 1);
    // A failure keeps what is shown.
    view->imageLoadFailed("http://pics/a.gif", "timed out");
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(recorder->errors, (std::vector<std::string>{"timed out"}));
    // No address while a download runs: the placeholder, and the late notice is ignored.
    view->setImageURL(std::nullopt);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(view->isAnimating());
    view->imageLoaded("http://pics/a.gif", fixture("two_frames.gif"));
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(recorder->loaded, 1);
}

TEST_F(GifImageViewTest, HostileStreamsStayWithinTheBounds) {
    struct Case {
        const char* file;
        std::size_t frames;  // what the split keeps
        bool composes;       // whether any frame is composed
    } cases[] = {
        {"hostile_large_screen.gif", 16, false},  // 4000 x 4000: past the canvas bound
        {"hostile_many_frames.gif", NVGIFImageView::kMaxFrames, true},
        {"many_small_frames.gif", NVGIFImageView::kMaxFrames, true},
    };
    // getGifFrames caps the frame count and compose refuses a canvas past its bound. Where compose
    // does produce images, the canvas, the total at four bytes a pixel across all frames, and two
    // pixel passes per frame must stay under kMaxCanvasPixels, kMaxComposedBytes and
    // kMaxDecodedPixels. The products are taken in 64 bits: 4000 × 4000 × 4 alone is 64,000,000,
    // and multiplied by dozens of frames it would pass the 32-bit range.
    for (const auto& c : cases) {
        auto frames = NVGIFImageView::getGifFrames(fixture(c.file));
        EXPECT_EQ(frames.size(), c.frames) << c.file;
        auto composition = NVGIFImageView::compose(frames);
        EXPECT_EQ(!composition.images.empty(), c.composes) << c.file;
        if (composition.images.empty()) continue;
        const auto& first = composition.images.front();
        const std::int64_t canvas = static_cast<std::int64_t>(first->pixelWidth()) * first->pixelHeight();
        const auto count = static_cast<std::int64_t>(composition.images.size());
        EXPECT_LE(canvas, NVGIFImageView::kMaxCanvasPixels) << c.file;
        EXPECT_LE(count * canvas * 4, NVGIFImageView::kMaxComposedBytes) << c.file;
        // Each composed frame decoded and copied the canvas once at most.
        EXPECT_LE(count * canvas * 2, NVGIFImageView::kMaxDecodedPixels + canvas) << c.file;
    }
    // A small screen keeps every frame up to the frame bound, in order.
    auto small = NVGIFImageView::compose(NVGIFImageView::getGifFrames(fixture("many_small_frames.gif")));
    ASSERT_EQ(small.images.size(), NVGIFImageView::kMaxFrames);
    // Frame 41 paints (41 % 40, 41 / 40) = (1, 1) in colour 1 + 41 % 3 = 3, blue here. Frame 40
    // paints (0, 1), so (1, 1) is still transparent in image 40.
    EXPECT_EQ(pixel(small.images[41], 1, 1), kBlue);  // frame i paints (i % 40, i / 40) in colour 1 + i % 3
    EXPECT_EQ(pixel(small.images[40], 1, 1), Color::clear());

    // The view refuses the large screen without decoding even its still.
    auto view = std::make_shared<NVGIFImageView>();
    view->setData(fixture("hostile_large_screen.gif"));
    // Waiting for the queue and draining the main loop lets any background result land before the
    // checks, so the null image shows nothing was decoded at all.
    GifDecodeQueue::shared().waitUntilIdleForTesting();
    RunLoop::main().drainPosted();
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->image(), nullptr);
}

TEST_F(GifImageViewTest, LargeGifsComposeInTheBackgroundAndReportOnlyToALiveView) {
    auto placeholder = Image::withSize(Size(5, 5));
    auto recorder = std::make_shared<Recorder>();
    const Bytes big = fixture("many_small_frames.gif");
    // Both steps are needed, because a background result reaches the view only through work posted
    // to the main loop.
    auto settle = [] {
        GifDecodeQueue::shared().waitUntilIdleForTesting();
        RunLoop::main().drainPosted();
    };

    auto view = std::make_shared<NVGIFImageView>(placeholder, recorder);
    view->setImageURL("http://pics/big.gif");
    view->imageLoaded("http://pics/big.gif", big);
    // Nothing changes on the main thread until the composition comes back on the main loop.
    EXPECT_TRUE(view->isDecoding());
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(recorder->loaded, 0);
    settle();
    EXPECT_FALSE(view->isDecoding());
    EXPECT_TRUE(view->isAnimating());
    // The frames the view keeps from the split are capped at kMaxFrames as well.
    EXPECT_EQ(view->animationImages().size(), NVGIFImageView::kMaxFrames);
    EXPECT_EQ(view->GIF_frames().size(), NVGIFImageView::kMaxFrames);
    EXPECT_EQ(recorder->loaded, 1);

    // Newer bytes win over a composition still in flight.
    view->setData(big);
    view->setData(fixture("two_frames.gif"));
    settle();
    // After both compositions finish, only the result for the later bytes remains.
    EXPECT_EQ(view->animationImages().size(), 2u);

    // A view that goes hears nothing, and its delegate is not told.
    auto gone = std::make_shared<NVGIFImageView>(placeholder, recorder);
    gone->setImageURL("http://pics/gone.gif");
    gone->imageLoaded("http://pics/gone.gif", big);
    gone.reset();
    settle();
    // loaded stays at the 1 from the first view: the destroyed view's composition produced no
    // delegate call.
    EXPECT_EQ(recorder->loaded, 1);
    view->setImageURL(std::nullopt);
}

// The address road through the real image loader and a picture server on loopback.
class GifImageViewLoaderTest : public AppFixture {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        server.stop();
    }
    // Loopback server on which each test sets paths to serve bytes or fail with a status; it
    // counts requests per path.
    PictureServer server;
};

TEST_F(GifImageViewLoaderTest, LoadsThroughTheLoaderAndAnswersFromItsCacheNextTime) {
    server.serve("/a.gif", fixture("two_frames.gif"), "image/gif");
    server.fail("/gone.gif", 404);
    auto placeholder = Image::withSize(Size(5, 5));
    auto recorder = std::make_shared<Recorder>();
    auto view = std::make_shared<NVGIFImageView>(placeholder, recorder);
    view->setImageURL(server.url("/a.gif"));
    EXPECT_EQ(view->image(), placeholder);
    // runUntil spins the loop until the first view has told the delegate.
    ASSERT_TRUE(runUntil([&] { return recorder->loaded == 1; }));
    EXPECT_TRUE(view->isAnimating());

    // A second view with the same address is animating straight after setImageURL, and the server
    // has seen one request, so the answer came from the loader's cache.
    auto second = std::make_shared<NVGIFImageView>(placeholder, recorder);
    second->setImageURL(server.url("/a.gif"));
    EXPECT_TRUE(second->isAnimating()) << "answered from the cache at once";
    EXPECT_EQ(recorder->loaded, 2);
    EXPECT_EQ(server.hits("/a.gif"), 1u);

    // A failure is told and keeps what is shown; a dropped view stops observing.
    second->setImageURL(server.url("/gone.gif"));
    ASSERT_TRUE(runUntil([&] { return recorder->errors.size() == 1; }));
    EXPECT_EQ(second->image(), placeholder);
    // The query string makes this a new address, so the first view starts another request. Both
    // views are dropped at once, and a second of run loop later no further error has reached the
    // delegate.
    view->setImageURL(server.url("/gone.gif?again"));
    view.reset();
    second.reset();
    advance(1);
    EXPECT_EQ(recorder->errors.size(), 1u);
}

}  // namespace
}  // namespace norvi
