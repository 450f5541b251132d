// The share tab against the test server: the segment and its kept feeds, the advert probe and the banner flag
// it hands the feeds, the screens the feeds' taps open, the advert router and the navigation buttons.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "deals/GoodsDetailController.h"
#include "home/MyWebViewController.h"
#include "platform/ui/AlertQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "social/AdvController.h"
#include "social/CameraController.h"
#include "social/MyController.h"
#include "social/ShareController.h"
#include "social/ShareDetailController.h"
#include "social/ShareWaterfallController.h"
#include "social/Thumbs.h"
#include "social/ThumbsWaterfall.h"
#include "support/ScreenFixture.h"
#include "widgets/PillbarControl.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Records every controller the stack is about to show, with its class name and whether it
// animates; pops count too, so a push, a pop back to the tab and a second push leave three
// entries.
class ShareTabPushes : public NavigationControllerDelegate {
public:
    void willShowViewController(NavigationController&, ViewController& vc, bool animated) override {
        shown.emplace_back(vc.className(), animated);
    }
    std::vector<std::pair<std::string, bool>> shown;
};

// Feed records get consecutive ids starting at first: first 100 with n 6 gives 100 to 105, so the
// thumbnail at index 4 is share 104.
json shareTabItems(int first, int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"share_id", first + i}, {"img", ""}, {"height", 200}});
    return list;
}

// Adverts get ids from 60 upward, all of type 0 with an empty address.
json shareTabAdverts(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", 60 + i}, {"type", 0}, {"img", ""}, {"data", {{"url", ""}}}});
    return list;
}

class ShareTabTest : public ScreenFixture {
protected:
    // Every sharelist request is answered by this handler, under the lock shared with setProbe, so
    // a probe reply swapped between tabs is never read half written.
    void SetUp() override {
        ScreenFixture::SetUp();
        // The probe names no feed ("is_new" absent); the feeds get pages of their own with two adverts.
        server.on("", "sharelist", [this](const json& request, const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // A request without is_new is the probe and gets whatever setProbe last stored; every
            // other request is a feed page.
            if (!request.contains("is_new")) return probeReply;
            // The hot feed's ids start at 200 and every other feed's at 100, which lets a test
            // tell the two feeds' rows apart by their first id.
            const int first = request.value("is_hot", "") == "1" ? 200 : 100;
            return json{{"act", "sharelist"},
                        {"page", {{"page", 1}, {"page_total", 1}}},
                        {"item", shareTabItems(first, 6)},
                        {"advs", shareTabAdverts(2)}};
        });
    }
    // Replaces the reply that later probes receive; only tabs opened after this call see it.
    void setProbe(json reply) {
        std::lock_guard<std::mutex> lock(mutex);
        probeReply = std::move(reply);
    }
    // The tab as the root of its stack, the probe and the newest feed's first page answered.
    std::shared_ptr<ShareController> open() {
        auto tab = std::make_shared<ShareController>();
        show(tab);
        // Waits for the two requests a first appearance sends: the probe and the newest feed's
        // first page.
        answered(2);
        return tab;
    }
    static void choose(ShareController& tab, int index) { tab.segment()->setSelectedSegmentIndex(index); }
    // True only while the segment sits in the navigation bar, which the tests expect while the tab
    // is on top and not while a pushed screen covers it.
    static bool inBar(ShareController& tab) {
        return tab.segment()->superview() == tab.navigationController()->navigationBar();
    }
    // Counts feed page requests only, skipping probes, so a test can prove that returning to a
    // kept feed asks the server nothing.
    std::size_t feedRequests() {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.dict().contains("is_new") ? 1 : 0;
        return n;
    }

    std::mutex mutex;
    // The default probe has an empty list and one advert, so a tab from open() keeps its banner
    // flag at 1.
    json probeReply = {{"act", "sharelist"}, {"item", json::array()}, {"advs", shareTabAdverts(1)}};
};

TEST_F(ShareTabTest, SegmentsShowOneKeptFeedEach) {
    auto tab = std::make_shared<ShareController>();
    show(tab);
    // The probe asks the unfiltered first page.
    ASSERT_TRUE(server.waitForRequests(2));
    json probe;
    for (const auto& r : server.requests())
        if (!r.dict().contains("is_new")) probe = r.dict();
    EXPECT_EQ(probe.value("act", ""), "sharelist");
    EXPECT_EQ(probe.value("page", ""), "1");
    EXPECT_FALSE(probe.contains("is_hot"));

    // The first appearance chose "最新": the newest feed, with the banner while the probe has not answered.
    EXPECT_TRUE(inBar(*tab));
    EXPECT_EQ(tab->segment()->selectedSegmentIndex(), 0);
    EXPECT_EQ(tab->segment()->titleForSegmentAtIndex(0), "最新");
    EXPECT_EQ(tab->segment()->titleForSegmentAtIndex(1), "最热");
    auto newest = tab->shownFeed();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->isNew(), 1);
    EXPECT_EQ(newest->isHot(), 0);
    EXPECT_EQ(newest->cid(), 0);
    // The newest feed is built before the probe answers, so it still carries the initial banner
    // flag of 1 and its advert controller.
    EXPECT_EQ(newest->hasAdv(), 1);
    EXPECT_TRUE(newest->advController());
    answered(2);
    EXPECT_EQ(newest->shareArray().size(), 6u);

    choose(*tab, 1);
    auto hottest = tab->shownFeed();
    ASSERT_NE(hottest, newest);
    EXPECT_EQ(hottest->isHot(), 1);
    EXPECT_EQ(hottest->isNew(), 0);
    answered(3);
    EXPECT_EQ(hottest->shareArray().front().share_id(), 200);
    // Only the shown feed's view is inside the tab's view; switching swaps it rather than stacking
    // a second feed.
    EXPECT_EQ(tab->view()->subviews().size(), 1u);

    // Back to "最新": the same feed with its rows, nothing asked.
    choose(*tab, 0);
    settle();
    EXPECT_EQ(tab->shownFeed(), newest);
    EXPECT_EQ(newest->shareArray().size(), 6u);
    // Two feed requests in all, one per feed: the return to "最新" reused the cached feed, and the
    // cache holds both feeds.
    EXPECT_EQ(feedRequests(), 2u);
    EXPECT_EQ(tab->ctlCache().size(), 2u);
    EXPECT_EQ(tab->ctlCache().count("1"), 1u);

    // The segment leaves the bar with the tab and comes back with its choice.
    tab->didSelectThumbAtId(104);
    EXPECT_FALSE(inBar(*tab));
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(inBar(*tab));
    EXPECT_EQ(tab->segment()->selectedSegmentIndex(), 0);
}

TEST_F(ShareTabTest, TheProbeDecidesTheBannerOfLaterFeeds) {
    const struct {
        const char* name;
        json probe;
        int hasAdv;
        // Whether the probe's answer should raise the "服务器访问失败" alert for that case.
        bool alert;
    } cases[] = {
        {"adverts", {{"act", "sharelist"}, {"item", json::array()}, {"advs", shareTabAdverts(2)}}, 1, false},
        {"no adverts", {{"act", "sharelist"}, {"item", json::array()}, {"advs", json::array()}}, 0, false},
        {"no list", {{"act", "sharelist"}, {"advs", shareTabAdverts(2)}}, 1, true},
        {"null list", {{"act", "sharelist"}, {"item", nullptr}, {"advs", json::array()}}, 1, true},
    };
    // Each case opens a fresh tab with its own probe reply and then checks that the hot feed,
    // built after the probe, copies the tab's flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        setProbe(c.probe);
        auto tab = open();
        // Adverts give 1, an empty advert list gives 0, and a missing or null item list leaves the
        // flag at 1 while raising the alert.
        EXPECT_EQ(tab->hasAdv(), c.hasAdv);
        EXPECT_EQ(static_cast<bool>(AlertView::topAlert()), c.alert);
        if (c.alert) {
            EXPECT_EQ(AlertView::topAlert()->message(), "服务器访问失败");
        }
        // Alerts are cleared so the next case sees only the alert its own probe raises.
        AlertView::dismissAllForTesting();
        AlertQueue::shared().resetForTesting();
        choose(*tab, 1);
        EXPECT_EQ(tab->shownFeed()->hasAdv(), c.hasAdv);
        // A feed builds an advert controller exactly when its flag is 1.
        EXPECT_EQ(static_cast<bool>(tab->shownFeed()->advController()), c.hasAdv == 1);
        settle();
    }

    // No answer at all: the flag stays.
    server.hostile("", "sharelist", HostileReply::Kind::Html500);
    auto tab = std::make_shared<ShareController>();
    show(tab);
    settle();
    EXPECT_EQ(tab->hasAdv(), 1);
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(ShareTabTest, AClosedBannerStaysClosedInBothFeeds) {
    auto tab = open();
    auto newest = tab->shownFeed();
    choose(*tab, 1);
    answered(3);
    auto hottest = tab->shownFeed();
    ASSERT_TRUE(hottest->advController());
    // Closing the banner in the hot feed sets the tab's flag to 0.
    EXPECT_TRUE(hottest->closeAdv());
    EXPECT_EQ(tab->hasAdv(), 0);

    // The kept newest feed takes the flag as it comes back: its banner goes too.
    choose(*tab, 0);
    EXPECT_EQ(newest->hasAdv(), 0);
    EXPECT_FALSE(newest->advController());
    // With the banner gone, the newest feed's waterfall starts at the top of its view.
    EXPECT_DOUBLE_EQ(newest->waterflowView()->frame().y(), 0);
}

TEST_F(ShareTabTest, ThumbnailsOpenTheShareDetail) {
    auto tab = open();
    auto pushes = std::make_shared<ShareTabPushes>();
    nav->setDelegate(pushes);
    const auto list = tab->shownFeed()->shareArray();
    ASSERT_EQ(list.size(), 6u);
    auto feed = tab->shownFeed();
    // Selecting index 4 of the newest feed opens share 104 and hands the detail the whole list of
    // six with index 4 to start from.
    feed->waterfall()->waterflowViewDidSelectAtIndex(*feed->waterflowView(), 4);
    auto detail = std::dynamic_pointer_cast<ShareDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->nibName(), std::optional<std::string>("ShareDetailController"));
    EXPECT_EQ(detail->share_id(), 104);
    EXPECT_EQ(detail->startWithIndex(), 4u);
    ASSERT_EQ(detail->shareList().size(), 6u);
    EXPECT_EQ(detail->shareList()[5].share_id(), 105);
    nav->popViewControllerAnimated(false);

    // By id only.
    tab->didSelectThumbAtId(77);
    detail = std::dynamic_pointer_cast<ShareDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->share_id(), 77);
    EXPECT_TRUE(detail->shareList().empty());
    EXPECT_EQ(detail->startWithIndex(), 0u);
    // The three entries are the push, the pop back to the tab and the push by id; both pushes
    // animate.
    ASSERT_EQ(pushes->shown.size(), 3u);
    EXPECT_TRUE(pushes->shown[0].second);
    EXPECT_TRUE(pushes->shown[2].second);
}

TEST_F(ShareTabTest, AdvertsOpenTheRoutedTypesOnly) {
    auto tab = open();
    const struct {
        int type;
        const char* screen;
    } routed[] = {
        {0, "MyWebViewController"},        {11, "GoodsListController"},   {12, "GoodsListController"},
        {14, "GoodsListController"},       {15, "GoodsListController"},   {16, "MerchantListController"},
        {21, "GoodsDetailController"},     {24, "EventDetailController"}, {25, "YouhuiDetailController"},
        {26, "MerchantDetailsController"}, {31, "MyZBarController"},      {32, "FriendController"},
    };
    // Each routed type must push exactly one screen over the tab, with the class listed.
    for (const auto& c : routed) {
        SCOPED_TRACE(c.type);
        Advs adv;
        adv.setType(c.type);
        adv.setData_id(88);
        adv.setUrl(std::string("http://shop.example/week.html"));
        tab->didSelectAdv(adv);
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_EQ(nav->topViewController()->className(), c.screen);
        if (auto goods = std::dynamic_pointer_cast<GoodsDetailController>(nav->topViewController())) {
            // Goods adverts pass their data id as the text "88" and type 0 to the goods detail.
            EXPECT_EQ(goods->goodId(), "88");
            EXPECT_EQ(goods->type(), 0);
        }
        // Popping to the root between cases keeps the stack at one screen so the next count of two
        // is that case's own.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
    // Types the central router knows but the tab does not route, an unknown type, and a web advert without
    // an address open nothing and say nothing.
    for (int type : {13, 17, 27, 41, 51, 99}) {
        Advs adv;
        adv.setType(type);
        tab->didSelectAdv(adv);
        EXPECT_EQ(nav->viewControllers().size(), 1u) << type;
    }
    Advs blank;
    blank.setType(0);
    blank.setUrl(std::string(""));
    tab->didSelectAdv(blank);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(ShareTabTest, NavigationButtonsSignedInAndOut) {
    auto tab = open();
    auto pushes = std::make_shared<ShareTabPushes>();
    nav->setDelegate(pushes);

    // The composer opens with category type 2 and its own nib.
    tab->write();
    auto composer = std::dynamic_pointer_cast<CameraController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->cate_type(), 2);
    EXPECT_EQ(composer->nibName(), std::optional<std::string>("CameraController"));
    nav->popViewControllerAnimated(false);

    // Signed out, the button pushes a login screen that shows a back button and uses no nib.
    tab->more();
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    EXPECT_FALSE(login->nibName());
    nav->popViewControllerAnimated(false);

    signIn();
    // Signed in, the same button pushes the social home with uid 0.
    tab->more();
    auto home = std::dynamic_pointer_cast<MyController>(nav->topViewController());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->uid(), 0);

    // The composer and the social home slide in; sign-in does not.
    ASSERT_EQ(pushes->shown.size(), 5u);
    // Entries 1 and 3 are the pops back to the tab, so the pushes sit at the even positions.
    EXPECT_EQ(pushes->shown[0], std::make_pair(std::string("CameraController"), true));
    EXPECT_EQ(pushes->shown[2], std::make_pair(std::string("LoginController"), false));
    EXPECT_EQ(pushes->shown[4], std::make_pair(std::string("MyController"), true));
}

}  // namespace
}  // namespace norvi
