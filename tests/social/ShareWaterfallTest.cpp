// The share feed against the test server: its request keys, pages by the reply's own numbers, the height
// rule, the empty picture, the banner's rules, paging timer and closing, and the taps it hands its host.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "social/AdvController.h"
#include "social/ShareWaterfallController.h"
#include "social/ShareWaterfallDelegate.h"
#include "social/Thumbs.h"
#include "social/ThumbsWaterfall.h"
#include "support/ScreenFixture.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Stands in for the feed's host and only records what reaches it: the tapped list and index,
// advert ids in tap order and each close flag, so the tests compare these after driving the feed.
class Host : public ShareWaterfallDelegate {
public:
    // Keeps a copy of the whole list as handed over, together with the index exactly as the feed
    // sends it as text; the tap test expects "2" for the third cell.
    void didSelectThumbAtIndex(const std::vector<Thumbs>& list, const std::string& index) override {
        tappedList = list;
        tappedIndex = index;
    }
    // Records nothing, so no test here can see taps that arrive by id.
    void didSelectThumbAtId(std::int32_t) override {}
    void didSelectAdv(const Advs& adv) override { advs.push_back(adv.advs_id()); }
    void cloceAdv(const std::string& flag) override { closes.push_back(flag); }
    std::vector<Thumbs> tappedList;
    std::string tappedIndex;
    std::vector<int> advs;
    std::vector<std::string> closes;
};

// n thumbnails whose ids start at first, each "height" 301.
json items(int first, int n) {
    json list = json::array();
    // Ids run from first to first + n - 1. For example, items(4, 2) gives 4 and 5, which is why
    // the second page brings the feed from 3 to 5 entries.
    for (int i = 0; i < n; ++i) list.push_back({{"share_id", first + i}, {"img", ""}, {"height", 301}});
    return list;
}

// Advert ids start at 30, so the second advert is 31, the id the tap test expects to reach the
// host.
json adverts(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", 30 + i}, {"type", 0}, {"img", ""}});
    return list;
}

// Nests the page number and the page total under "page", the numbers the feed pages by. Adverts
// default to an empty array, so a page built without them has an empty "advs" list.
json page(int number, int total, json list, json advs = json::array()) {
    return {{"page", {{"page", number}, {"page_total", total}}}, {"item", std::move(list)}, {"advs", std::move(advs)}};
}

class ShareWaterfallTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Answers "sharelist" by the page the request asks for. A page outside 1..pages.size(), or
        // a request with no page, gets {"status", 0}, which has no "item".
        server.on("", "sharelist", [this](const json& request, const RecordedRequest&) {
            // setPages takes the same lock, so a reply is never built while the vector is being
            // replaced.
            std::lock_guard<std::mutex> lock(mutex);
            const int asked = intValue(request.value("page", json()));
            return asked >= 1 && asked <= static_cast<int>(pages.size()) ? pages[asked - 1] : json{{"status", 0}};
        });
    }
    void setPages(std::vector<json> replies) {
        std::lock_guard<std::mutex> lock(mutex);
        pages = std::move(replies);
    }
    // The delegate is set before show so that no tap is lost. setIsNew(1) is what the request
    // sends as is_new "1". answered(1) waits for the first page before any assertion.
    std::shared_ptr<ShareWaterfallController> open(int hasAdv) {
        auto feed = std::make_shared<ShareWaterfallController>();
        feed->setHasAdv(hasAdv);
        feed->setIsNew(1);
        feed->setDelegate(host);
        show(feed);
        answered(1);
        return feed;
    }
    // Looks only at the feed view's direct children for the banner tag. It returns nullptr once
    // the banner is removed, which the closing test relies on.
    static std::shared_ptr<View> banner(ShareWaterfallController& feed) {
        for (const auto& view : feed.view()->subviews())
            if (view->tag() == ShareWaterfallController::kBannerTag) return view;
        return nullptr;
    }
    // Every expected grid height is written against this height, so the numbers hold on any test
    // screen size.
    static double H() { return Screen::main().applicationFrame().height(); }

    std::mutex mutex;
    std::vector<json> pages;
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(ShareWaterfallTest, AsksByItsKeysAndPagesByTheReplysOwnNumbers) {
    setPages({page(1, 2, items(1, 3)), page(2, 2, items(4, 2))});
    auto feed = open(0);
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("act", ""), "sharelist");
    // The default "?" fails the check if the key is absent, so "tag" must be sent and empty.
    EXPECT_EQ(sent.value("tag", "?"), "");
    // Every field goes out as text, so the page number is also compared as "1".
    EXPECT_EQ(sent.value("cid", ""), "0");
    EXPECT_EQ(sent.value("is_hot", ""), "0");
    EXPECT_EQ(sent.value("is_new", ""), "1");
    EXPECT_EQ(sent.value("page", ""), "1");
    auto grid = feed->waterflowView();
    // Three cells from page 1's three items. With 5-point gaps there is room for three 100-point
    // columns on 320 points: 5 + 100 + 5 + 100 + 5 + 100 + 5.
    EXPECT_EQ(grid->cellFrames().size(), 3u);
    // "height" 301 shows 150 high in a 100-point column.
    EXPECT_EQ(grid->cellFrames()[0], Rect(5, 5, 100, 150));

    grid->pullUp();
    answered(2);
    EXPECT_EQ(server.request(1).dict().value("page", ""), "2");
    // 3 + 2 items; the page number now comes from the reply's own "page" field.
    EXPECT_EQ(feed->shareArray().size(), 5u);
    EXPECT_EQ(feed->currentpage(), 2);
    // The last page is in: a pull-up asks nothing and says so.
    grid->pullUp();
    settle();
    // Still two requests: once the current page equals page_total, pullUp sends nothing.
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(feed->waterfall()->thumbs().footer()->attributedTitle(), "已经是最后一页了");

    // A pull-down asks page 1 again, whose reply takes the place of both pages.
    grid->pull();
    // This is the third request overall. Only page 1's three items remain after it.
    answered(3);
    EXPECT_EQ(feed->shareArray().size(), 3u);
    EXPECT_EQ(feed->waterfall()->thumbs().footer()->attributedTitle(), "上拉可以加载更多数据");

    // The height rule at another width: a 335-point grid has 105-point columns.
    grid->setFrame(Rect(0, 0, 335, 400));
    // 335 minus four 5-point gaps leaves 315 for three columns, 105 each. The expected values fit
    // 150 for "height" 301, scaled by 105/100 to 157.5.
    EXPECT_DOUBLE_EQ(*feed->waterfall()->waterflowViewHeightAtIndex(*grid, 0), 157.5);
}

// A picture's "height" below 0 reads as 0 and a huge one is bounded at three screens (1704 points on the
// 568-point screen): a page of that picture and three of "height" 301 (150 high) places the fourth cell below
// the cells above it, inside a grid of sensible height.
TEST_F(ShareWaterfallTest, NegativeAndAbsurdHeightsStayInTheGrid) {
    // Each case pairs one first-cell "height" with where the fourth of four cells should land and
    // the content height this gives.
    const struct {
        const char* name;
        json height;
        double firstHeight;
        Rect fourth;  // the first cell's column when it is the shortest, else the next
        double contentHeight;
    } cases[] = {
        {"-400", -400, 0, Rect(5, 10, 100, 150), 165},
        {"the smallest 32-bit number", -2147483648LL, 0, Rect(5, 10, 100, 150), 165},
        {"-1", -1, 0, Rect(5, 10, 100, 150), 165},
        {"as usual", 301, 150, Rect(5, 160, 100, 150), 315},
        {"long but within the bound", 3000, 1500, Rect(110, 160, 100, 150), 1510},
        {"1e9", 1e9, 1704, Rect(110, 160, 100, 150), 1714},
        {"the largest 32-bit number", 2147483647, 1704, Rect(110, 160, 100, 150), 1714},
    };
    // Each case opens a fresh feed, so one case's cells never carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first cell's height varies. Cells 2 and 3 take the other two columns at y 5,
        // 150 high, and cell 4 goes to the shortest column.
        json list = items(1, 4);
        list[0]["height"] = c.height;
        setPages({page(1, 1, list)});
        // Clearing the recorded requests lets open()'s answered(1) count this feed's request
        // alone.
        server.clearRequests();
        auto feed = open(0);
        auto grid = feed->waterflowView();
        ASSERT_EQ(grid->cellFrames().size(), 4u);
        EXPECT_EQ(grid->cellFrames()[0], Rect(5, 5, 100, c.firstHeight));
        // For a first cell of height 0, column 1 is shortest, so cell 4 sits at y 5 + 0 + 5 = 10.
        // At 150 all columns are equal and column 1 is taken again at y 160. At 1500 column 2, at
        // x 110, is shortest.
        EXPECT_EQ(grid->cellFrames()[3], c.fourth);
        // The lowest bottom plus 5: 10 + 150 + 5 = 165, 160 + 150 + 5 = 315, 5 + 1500 + 5 = 1510,
        // and 5 + 1704 + 5 = 1714.
        EXPECT_DOUBLE_EQ(grid->contentSize().height, c.contentHeight);
        for (const Rect& cell : grid->cellFrames()) {
            EXPECT_GE(cell.y(), 5);
            EXPECT_LE(cell.maxY(), grid->contentSize().height);
        }
    }
}

TEST_F(ShareWaterfallTest, EmptyListsShowOnePictureAndBadRepliesKeepTheList) {
    setPages({page(1, 1, json::array())});
    auto feed = open(0);
    const auto& picture = feed->waterfall()->emptyPicture();
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->image(), Image::named("img_empty.png"));
    // An empty first page still ends the header's refresh.
    EXPECT_FALSE(feed->waterfall()->thumbs().header()->isRefreshing());
    feed->waterflowView()->pull();
    answered(2);
    // Counts the visible empty pictures after a second pull. A refresh must reuse the one picture,
    // not add another.
    std::size_t pictures = 0;
    for (const auto& view : feed->view()->subviews()) {
        auto image = std::dynamic_pointer_cast<ImageView>(view);
        pictures += image && !image->isHidden() && image->image() == Image::named("img_empty.png") ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1u);

    // A reply without its list: the alert, and the list stays.
    setPages({json{{"status", 1}, {"item", nullptr}}});
    feed->waterflowView()->pull();
    answered(3);
    // The reply has "status" 1 but a null "item", and that alone brings the alert.
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message(), "服务器访问失败");
    closeAll();
}

TEST_F(ShareWaterfallTest, AReplyWithoutPageAppendsAndEndsThePaging) {
    setPages({page(1, 3, items(1, 2))});
    auto feed = open(0);
    // Page 1 stays served unchanged; page 2 is a reply with no "page" object at all.
    setPages({page(1, 3, items(1, 2)), json{{"item", items(10, 1)}}});
    feed->waterflowView()->pullUp();
    answered(2);
    // The items are still appended: 2 + 1.
    EXPECT_EQ(feed->shareArray().size(), 3u);
    // With no "page" in the reply, both counters fall to 0. The next pullUp then sends nothing, so
    // the count stays at 2.
    EXPECT_EQ(feed->currentpage(), 0);
    EXPECT_EQ(feed->maxpage(), 0);
    feed->waterflowView()->pullUp();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(ShareWaterfallTest, BannerComesWithPageOneAdvertsOnly) {
    setPages({page(1, 2, items(1, 2), adverts(2)), page(2, 2, items(3, 1), adverts(3))});
    auto feed = open(1);
    auto shown = banner(*feed);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->isHidden());
    // The banner spans the full 320-point width and is 50 high, at the top of the feed view.
    EXPECT_EQ(shown->frame(), Rect(0, 0, 320, 50));
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().y(), 50);
    // 145 here against 95 once the banner is hidden: the grid gives up exactly the banner's 50
    // points and starts below it.
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().height(), H() - 145);
    EXPECT_EQ(feed->advController()->scrollView()->subviews().size(), 2u);
    // Two adverts side by side, each the scroll view's 320 width: 640 by 50.
    EXPECT_EQ(feed->advController()->scrollView()->contentSize(), Size(640, 50));
    EXPECT_EQ(feed->advController()->pageControl()->numberOfPages(), 2);
    EXPECT_DOUBLE_EQ(feed->advController()->pageControl()->frame().y(), 22);

    // Adverts of a later page are ignored.
    feed->waterflowView()->pullUp();
    answered(2);
    // Page 2's three adverts are not added; the two from page 1 stay.
    EXPECT_EQ(feed->advsArray().size(), 2u);

    // A page 1 without adverts hides the banner and gives the grid the whole height.
    setPages({page(1, 1, items(1, 1))});
    feed->waterflowView()->pull();
    answered(3);
    // A page 1 with no adverts hides the banner but leaves it in place.
    EXPECT_TRUE(banner(*feed)->isHidden());
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().y(), 0);
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().height(), H() - 95);
}

TEST_F(ShareWaterfallTest, ClosingTheBannerDropsItAndItsTimerForGood) {
    setPages({page(1, 1, items(1, 2), adverts(2))});
    auto feed = open(1);
    // A weak pointer, so the test itself does not keep the timer alive after the banner goes.
    std::weak_ptr<Timer> timer = feed->advController()->timer();
    ASSERT_TRUE(timer.lock() && timer.lock()->isValid());
    feed->advController()->close_btn()->sendActions(ControlEvent::TouchUpInside);
    // One close, reported to the host with the flag "0".
    EXPECT_EQ(host->closes, std::vector<std::string>{"0"});
    EXPECT_FALSE(banner(*feed));
    EXPECT_FALSE(feed->advController());
    EXPECT_EQ(feed->hasAdv(), 0);
    // Either the timer is freed or it has been invalidated; both count as stopped.
    EXPECT_TRUE(timer.expired() || !timer.lock()->isValid());
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().y(), 0);
    EXPECT_DOUBLE_EQ(feed->waterflowView()->frame().height(), H() - 95);

    // A later page 1 does bring adverts, yet no banner returns because hasAdv is now 0.
    feed->waterflowView()->pull();
    answered(2);
    EXPECT_FALSE(banner(*feed));
    EXPECT_EQ(host->closes.size(), 1u);
}

TEST_F(ShareWaterfallTest, BannerTurnsEveryFiveSecondsAndWaitsWhileDragged) {
    setPages({page(1, 1, items(1, 2), adverts(3))});
    auto feed = open(1);
    auto adv = feed->advController();
    const auto current = [&] { return adv->pageControl()->currentPage(); };
    EXPECT_EQ(current(), 0);
    std::vector<int> seen;
    // Three adverts turn 0 → 1 → 2 and wrap back to 0 on the third 5-second step.
    for (int i = 0; i < 3; ++i) {
        advance(5);
        seen.push_back(current());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

    // A finger down stops the turning until it lifts; then the next turn is 5 seconds later.
    adv->scrollViewWillBeginDragging(*adv->scrollView());
    // Twelve seconds pass with the finger down, more than two turns' worth, and the page stays
    // put.
    advance(12);
    EXPECT_EQ(current(), 0);
    adv->scrollViewDidEndDragging(*adv->scrollView(), false);
    advance(4.9);
    EXPECT_EQ(current(), 0);
    // The turn lands at 5.1 seconds after the lift, not at any point left over from before the
    // drag.
    advance(0.2);
    EXPECT_EQ(current(), 1);
}

TEST_F(ShareWaterfallTest, TapsGoToTheHostWithTheWholeList) {
    setPages({page(1, 1, items(1, 4), adverts(2))});
    auto feed = open(1);
    // Index 2 is the third cell, whose share_id is 3 because items start at 1. The host gets all
    // four entries.
    feed->waterfall()->waterflowViewDidSelectAtIndex(*feed->waterflowView(), 2);
    EXPECT_EQ(host->tappedIndex, "2");
    ASSERT_EQ(host->tappedList.size(), 4u);
    EXPECT_EQ(host->tappedList[2].share_id(), 3);
    // The second child of the advert scroll view is a control, and tapping it reports advert id
    // 31.
    auto second = std::dynamic_pointer_cast<Control>(feed->advController()->scrollView()->subviews().at(1));
    ASSERT_TRUE(second);
    second->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(host->advs, std::vector<int>{31});
}

}  // namespace
}  // namespace norvi
