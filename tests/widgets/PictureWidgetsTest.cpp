/*
 * Tests the picture widgets against a local picture server. LoomImageView and LoomImageButton show
 * a placeholder, fetch an address through the shared ImageLoader and report to a recording
 * delegate. The tests cover cache answers, failures, late answers on reused views, the Wi-Fi-only
 * setting and the grey-image helpers. The fixture registers fixed pictures before each test. Each
 * test then pumps the main run loop with runUntil or drainPosted so asynchronous notices can
 * arrive. Holding a path on the server keeps its request pending, so a test can change the wanted
 * address before that answer lands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/ImageViewNetstash.h"
#include "core/MyTool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "widgets/LoomImageButton.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

// Records every delegate callback of both widget kinds as a short word in call order, so a test
// can compare the whole sequence of notices with one vector.
class PictureRecorder : public LoomImageViewDelegate, public LoomImageButtonDelegate {
public:
    void imageViewLoadedImage(LoomImageView&) override { events.push_back("loaded"); }
    void imageViewFailedToLoadImage(LoomImageView&, const std::string&) override { events.push_back("failed"); }
    void imageButtonLoadedImage(LoomImageButton&) override { events.push_back("button loaded"); }
    void imageButtonFailedToLoadImage(LoomImageButton&, const std::string&) override {
        events.push_back("button failed");
    }
    // Tests clear this between phases and wait for it to become non-empty, or to reach a given
    // size, as the sign that a load has finished.
    std::vector<std::string> events;
};

class PictureWidgetsTest : public AppFixture {
protected:
    // Serves red 8x4, blue 6x6 and a half-transparent white 4x2 icon, and makes /gone.png answer
    // status 500; the test stops if the placeholder resource cannot be loaded.
    void SetUp() override {
        AppFixture::SetUp();
        server.serve("/red.png", solidPng(8, 4, 255, 0, 0));
        server.serve("/blue.png", solidPng(6, 6, 0, 0, 255));
        server.serve("/icon.png", halfTransparentPng(4, 2, 255, 255, 255));
        server.fail("/gone.png", 500);
        placeholder = Image::named("nopic.png");
        ASSERT_TRUE(placeholder);
    }
    void TearDown() override {
        AppFixture::TearDown();
        server.stop();
    }
    std::string url(const std::string& path) const { return server.url(path); }
    // Compares pointer identity, not pixels, so only the very placeholder object counts as shown.
    static bool shows(const ImageView& v, const std::shared_ptr<Image>& image) { return v.image() == image; }
    // A downloaded picture has an empty name, unlike a named resource such as the placeholder, and
    // its top-right pixel tells which served colour it is; for red.png, 8 wide, that is pixel (7,
    // 0). A null image never matches.
    static bool isPicture(const std::shared_ptr<Image>& image, const Color& c) {
        return image && image->name().empty() && image->pixelAt(image->pixelWidth() - 1, 0) == c;
    }

    PictureServer server;
    std::shared_ptr<Image> placeholder;
    // One recorder is the delegate of every widget in a test, so event counts include notices from
    // earlier widgets.
    std::shared_ptr<PictureRecorder> recorder = std::make_shared<PictureRecorder>();
};

TEST_F(PictureWidgetsTest, ViewShowsThePlaceholderThenThePictureAndUsesTheCacheNextTime) {
    auto view = std::make_shared<LoomImageView>(placeholder, recorder);
    EXPECT_TRUE(shows(*view, placeholder));
    view->setImageURL(url("/red.png"));
    // On a cache miss the load finishes later, so the placeholder is still shown when setImageURL
    // returns.
    EXPECT_TRUE(shows(*view, placeholder));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(isPicture(view->image(), Color::red()));

    auto second = std::make_shared<LoomImageView>(placeholder, recorder);
    second->setImageURL(url("/red.png"));
    // The second view for the same address is filled before setImageURL returns and still sends
    // "loaded", while the server counts a single hit.
    EXPECT_TRUE(isPicture(second->image(), Color::red())) << "answered from the cache at once";
    EXPECT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(server.hits("/red.png"), 1u);

    // Clearing the address puts the placeholder back and leaves imageURL empty.
    second->setImageURL(std::nullopt);
    EXPECT_TRUE(shows(*second, placeholder));
    EXPECT_FALSE(second->imageURL());
}

TEST_F(PictureWidgetsTest, FailureKeepsThePlaceholderAndLateNoticesAreIgnored) {
    auto view = std::make_shared<LoomImageView>(placeholder, recorder);
    view->setImageURL(url("/gone.png"));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(shows(*view, placeholder));

    // A reused view: the old address's picture arrives after the new address was set and is not shown.
    recorder->events.clear();
    // Red is held so that its answer arrives after blue has replaced it as the wanted address. The
    // view must end on blue with one "loaded" notice and no loader registration left.
    server.hold("/red.png");
    view->setImageURL(url("/red.png"));
    view->setImageURL(url("/blue.png"));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    server.release("/red.png");
    EXPECT_TRUE(isPicture(view->image(), Color::blue()));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"loaded"});
    // The loader keys its observers by the view's raw pointer.
    EXPECT_EQ(ImageLoader::shared().observerCount(view.get()), 0u);
}

TEST_F(PictureWidgetsTest, WifiOnlySetting) {
    auto& app = GlobalVariables::sharedInstance();
    auto& loader = ImageLoader::shared();

    // With isNopic "1" on a cellular network, setImageURL shows the placeholder, forgets the
    // address, queues nothing and never reaches the server.
    app.setIsNopic("1");
    loader.setNetworkKind(NetworkKind::Cellular);
    auto fresh = std::make_shared<LoomImageView>(placeholder, recorder);
    fresh->setImageURL(url("/red.png"));
    EXPECT_TRUE(shows(*fresh, placeholder));
    EXPECT_FALSE(fresh->imageURL());
    EXPECT_EQ(loader.waitingCount(), 0u);
    EXPECT_EQ(server.hits("/red.png"), 0u);

    loader.setNetworkKind(NetworkKind::WiFi);
    // The same call on Wi-Fi loads normally.
    fresh->setImageURL(url("/red.png"));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    EXPECT_TRUE(isPicture(fresh->image(), Color::red()));

    // Any other value makes no reachability test.
    app.setIsNopic("0");
    // The reachability query counter lets the test prove that a value other than "1" never asks
    // for the network kind.
    std::size_t asked = loader.reachabilityQueryCountForTesting();
    loader.setNetworkKind(NetworkKind::Cellular);
    auto other = std::make_shared<LoomImageView>(placeholder, recorder);
    other->setImageURL(url("/red.png"));
    // Red is answered at once because the Wi-Fi load above put it in the cache.
    EXPECT_TRUE(isPicture(other->image(), Color::red()));
    EXPECT_EQ(loader.reachabilityQueryCountForTesting(), asked);
}

TEST_F(PictureWidgetsTest, WifiRuleOnAReusedViewDropsThePreviousItemsPicture) {
    auto& loader = ImageLoader::shared();
    auto view = std::make_shared<LoomImageView>(placeholder, recorder);
    view->setImageURL(url("/red.png"));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));

    // Shown for one item, then reused for another off Wi-Fi.
    GlobalVariables::sharedInstance().setIsNopic("1");
    loader.setNetworkKind(NetworkKind::Cellular);
    // Under the Wi-Fi rule a reused view must drop the picture of the item it showed before.
    view->setImageURL(url("/blue.png"));
    EXPECT_TRUE(shows(*view, placeholder)) << "the previous item's picture must not stay";
    EXPECT_FALSE(view->imageURL());
    loader.setNetworkKind(NetworkKind::WiFi);

    // A second item's address pending when the phone leaves Wi-Fi.
    server.hold("/blue.png");
    view->setImageURL(url("/blue.png"));
    EXPECT_EQ(loader.observerCount(view.get()), 1u);
    loader.setNetworkKind(NetworkKind::Cellular);
    view->setImageURL(url("/red.png"));
    EXPECT_TRUE(shows(*view, placeholder)) << "the previous item's picture must not stay";
    EXPECT_FALSE(view->imageURL());
    EXPECT_EQ(loader.observerCount(view.get()), 0u);
    server.release("/blue.png");
    // Waits until nothing is in flight, then drains posted main-loop work, so any late delivery
    // has already run before the check.
    EXPECT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
    RunLoop::main().drainPosted();
    EXPECT_TRUE(shows(*view, placeholder));
}

TEST_F(PictureWidgetsTest, BorderAndReleasedViewStopsObserving) {
    auto view = std::make_shared<LoomImageView>(placeholder);
    // A border is 1 point wide in light grey; turning it off clears the colour.
    view->setHasBorder(true);
    EXPECT_EQ(view->borderWidth(), 1);
    EXPECT_EQ(view->borderColor(), Color::gray(0.85));
    view->setHasBorder(false);
    EXPECT_TRUE(view->borderColor().isClear());

    server.hold("/red.png");
    view->setImageURL(url("/red.png"));
    EXPECT_EQ(ImageLoader::shared().observerCount(view.get()), 1u);
    // Cancelling removes the loader registration even though the request is still held on the
    // server.
    view->cancelImageLoad();
    EXPECT_EQ(ImageLoader::shared().observerCount(view.get()), 0u);
    view->setImageURL(url("/blue.png"));
    // The pointer is saved as a plain key before reset, only to ask the loader whether a destroyed
    // view left a registration behind.
    const void* key = view.get();
    view.reset();
    EXPECT_EQ(ImageLoader::shared().observerCount(key), 0u);
    server.release("/red.png");
}

TEST_F(PictureWidgetsTest, ButtonBackgroundFlagAndDelegate) {
    // A new button has an empty frame and the placeholder as its normal image.
    auto button = std::make_shared<LoomImageButton>(placeholder, recorder);
    EXPECT_EQ(button->frame(), Rect());
    EXPECT_EQ(button->imageForState(ControlState::Normal), placeholder);

    // With the gb_image flag set, the load goes into the background image and isReloading stays
    // true until it ends. Success clears the flag, so the next load fills the foreground image.
    button->setGb_image(true);
    button->setImageURL(url("/red.png"));
    EXPECT_TRUE(button->isReloading());
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), placeholder);
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"button loaded"});
    EXPECT_TRUE(isPicture(button->backgroundImageForState(ControlState::Normal), Color::red()));
    EXPECT_FALSE(button->gb_image());
    EXPECT_FALSE(button->isReloading());

    // The next load goes into the image; a cached picture tells no delegate.
    button->setImageURL(url("/blue.png"));
    ASSERT_TRUE(runUntil([&] { return recorder->events.size() == 2; }));
    EXPECT_TRUE(isPicture(button->imageForState(ControlState::Normal), Color::blue()));
    // The cached red answer fills the image at once.
    button->setImageURL(url("/red.png"));
    EXPECT_TRUE(isPicture(button->imageForState(ControlState::Normal), Color::red()));
    // Still 2: a cached answer on a button sends no delegate notice, unlike LoomImageView.
    EXPECT_EQ(recorder->events.size(), 2u);

    button->setImageURL(url("/gone.png"));
    ASSERT_TRUE(runUntil([&] { return recorder->events.size() == 3; }));
    EXPECT_EQ(recorder->events.back(), "button failed");
    // A failure puts the placeholder back into the button's image.
    EXPECT_EQ(button->imageForState(ControlState::Normal), placeholder);
}

// An empty address asks the loader for nothing: the placeholder shows and the failure comes on a later turn
// of the main loop, as a failed load's would, to the address still wanted only.
TEST_F(PictureWidgetsTest, EmptyAddressFailsOnTheNextTurnWithoutTheLoader) {
    struct Case {
        const char* name;
        std::function<void(LoomImageButton&)> before;  // what happens to the button before the turn
        std::vector<std::string> events;
        // The "left as it is" case expects the flag cleared, so a delivered failure consumes
        // gb_image just as a load does. Only the no-address case keeps it.
        bool backgroundFlag;  // gb_image after the turn
    };
    // Setting the empty address twice still gives one failure, and cancelling or clearing the
    // address before the turn gives none.
    const std::vector<Case> cases = {
        {"left as it is", [](LoomImageButton&) {}, {"button failed"}, false},
        {"empty again", [](LoomImageButton& b) { b.setImageURL(""); }, {"button failed"}, false},
        {"cancelled", [](LoomImageButton& b) { b.cancelImageLoad(); }, {}, false},
        {"no address at all", [](LoomImageButton& b) { b.setImageURL(std::nullopt); }, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->events.clear();
        auto button = std::make_shared<LoomImageButton>(placeholder, recorder);
        button->setGb_image(true);
        // The empty address shows the placeholder in the background and marks the button as
        // reloading without queuing anything in the loader.
        button->setImageURL("");
        EXPECT_EQ(button->backgroundImageForState(ControlState::Normal), placeholder);
        EXPECT_TRUE(button->isReloading());
        EXPECT_EQ(ImageLoader::shared().waitingCount(), 0u);
        c.before(*button);
        EXPECT_TRUE(recorder->events.empty()) << "never before setImageURL returns";
        // Runs the posted failure, if it is still wanted.
        RunLoop::main().drainPosted();
        EXPECT_EQ(recorder->events, c.events);
        EXPECT_EQ(button->gb_image(), c.backgroundFlag);
    }

    // A real address given before the turn is the one that counts.
    recorder->events.clear();
    auto button = std::make_shared<LoomImageButton>(placeholder, recorder);
    button->setImageURL("");
    // The real address replaces the empty one before the turn, so the posted failure must stay
    // silent. The extra drain gives it its chance after the load.
    button->setImageURL(url("/red.png"));
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    RunLoop::main().drainPosted();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"button loaded"});

    // A view gone before the turn hears nothing.
    auto view = std::make_shared<LoomImageView>(placeholder, recorder);
    view->setImageURL("");
    view.reset();
    RunLoop::main().drainPosted();
    // The single event is the button's earlier "loaded"; the destroyed view added nothing.
    EXPECT_EQ(recorder->events.size(), 1u);
}

TEST_F(PictureWidgetsTest, GreyLoading) {
    auto view = std::make_shared<ImageView>();
    // The placeholder shows first, then a grey copy at scale 1 of the same pixel size. The icon's
    // transparent left part becomes black and its opaque white stays white.
    MyTool::downloadGrayImage(url("/icon.png"), placeholder, view);
    EXPECT_TRUE(shows(*view, placeholder));
    ASSERT_TRUE(runUntil([&] { return view->image() != placeholder; }));
    auto grey = view->image();
    EXPECT_EQ(grey->size(), Size(4, 2));
    EXPECT_EQ(grey->scale(), 1.0);
    EXPECT_EQ(grey->pixelAt(0, 0), Color::black()) << "transparent parts come out black";
    EXPECT_EQ(grey->pixelAt(3, 1), Color::white());

    // A second address before the first came: only the second shows.
    server.hold("/red.png");
    // Red is held while blue is requested grey through the netstash call. The completion receives
    // the colour picture, and after red is released the view must still show blue in grey.
    MyTool::downloadGrayImage(url("/red.png"), placeholder, view);
    std::optional<std::string> secondError;
    bool done = false;
    ImageViewNetstash::setGrayImageWithURL(
        view, url("/blue.png"), placeholder, 0, {},
        [&](const std::shared_ptr<Image>& image, const std::optional<std::string>& e, ImageCacheType) {
            done = true;
            secondError = e;
            EXPECT_FALSE(image->pixelAt(0, 0) == image->grayImage()->pixelAt(0, 0))
                << "the completion gets the colour picture";
        });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_FALSE(secondError);
    server.release("/red.png");
    EXPECT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
    RunLoop::main().drainPosted();
    auto shown = view->image();
    // Pure blue comes out as grey level 0.114 under this conversion, which tells it apart from
    // red's grey.
    EXPECT_EQ(shown->pixelAt(0, 0), Color::gray(0.114, 1)) << "blue in grey, not red";

    // No address: the placeholder and nothing started.
    ImageViewNetstash::setGrayImageWithURL(view, std::nullopt, placeholder, 0);
    EXPECT_TRUE(shows(*view, placeholder));
    EXPECT_EQ(ImageLoader::shared().waitingCount(), 0u);

    // downloadImage shows colour, and blue is answered at once from the cache filled above.
    MyTool::downloadImage(url("/blue.png"), placeholder, view);
    EXPECT_TRUE(isPicture(view->image(), Color::blue()));
}

TEST_F(PictureWidgetsTest, GreyImageSizes) {
    // Fractional sizes lose their fractions, 100.6x50.2 giving 100x50; a side that would become 0,
    // or a null image, gives no grey image.
    EXPECT_EQ(ImageViewNetstash::grayImage(Image::withSize(Size(100.6, 50.2)))->size(), Size(100, 50));
    EXPECT_FALSE(ImageViewNetstash::grayImage(Image::withSize(Size(0.5, 10))));
    EXPECT_FALSE(ImageViewNetstash::grayImage(nullptr));
}

}  // namespace
}  // namespace norvi
