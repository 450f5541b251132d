// The user's collections against the test server: the three tabs with their acts and reply keys, the kept
// lists, paging, the sign-in status, the rows' distances and what a tap opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/CollectionListController.h"
#include "account/LoginController.h"
#include "account/MyCollectionController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "deals/EventCell.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "deals/YouhuiDetailController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"
#include "widgets/PillbarControl.h"

namespace norvi {
namespace {

using json = nlohmann::json;

struct CollectionTab {
    const char* title;
    const char* act;
    const char* listKey;
    const char* reuseId;
    double height;  // of its list
};

const CollectionTab kCollectionTabs[] = {
    {"团购、商品", "index", "goods_list", "GoodsListCellIdentifier ", 568 - 126},
    {"优惠券", "youhui_collect", "youhui_list", "HomeYouhuiCellIdentifier ", 568 - 64},
    {"活动", "event_collect", "event_list", "EventItemIdentifier", 568 - 64},
};

// Two items per page under the act's own list key, named "<act>-<page><letter>"; two pages per act. Goods ids
// are numbers, coupon and event ids texts.
json collectedPage(const json& request, const RecordedRequest&) {
    const std::string act = request.value("act", "?");
    const std::string page = request.value("page", "?");
    std::string key = "event_list";
    if (act == "index") key = "goods_list";
    if (act == "youhui_collect") key = "youhui_list";
    json items = json::array();
    int n = 0;
    for (const char* letter : {"a", "b"}) {
        const int id = intValue(json(page)) * 10 + ++n;
        json item = {{"name", act + "-" + page + letter}, {"xpoint", 116.4}, {"ypoint", 39.9}};
        item["id"] = act == "index" ? json(id) : json(std::to_string(id));
        items.push_back(item);
    }
    return json{{"user_login_status", 1}, {key, items}, {"page", {{"page", intValue(json(page))}, {"page_total", 2}}}};
}

class CollectionsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        server.on("uc_collect", "*", collectedPage);
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        ScreenFixture::TearDown();
    }

    void open() {
        screen = std::make_shared<MyCollectionController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        answered(1);
    }
    void choose(int tab) { screen->segment()->buttonForSegment(tab)->tap(); }
    json lastDict() const { return server.lastRequest().dict(); }

    // The names of the rows of the list on screen, whatever their kind.
    std::vector<std::string> shownRows() const {
        std::vector<std::string> out;
        for (const auto& item : screen->shownList()->collectList()) {
            if (const auto* goods = std::get_if<TuanGoods>(&item)) out.push_back(goods->name());
            if (const auto* youhui = std::get_if<HomeYouhui>(&item)) out.push_back(youhui->youhuiTitle());
            if (const auto* event = std::get_if<HomeEvent>(&item)) out.push_back(event->eventName());
        }
        return out;
    }

    std::shared_ptr<MyCollectionController> screen;
};

// The first appearance chooses the deals tab; each tab then asks its own act once, reads its own list key,
// takes its height and is the only view of the screen. Chosen again, a tab shows its kept list and asks nothing.
TEST_F(CollectionsTest, EachTabAsksItsActOnceAndKeepsItsList) {
    open();
    EXPECT_EQ(screen->segment()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->segment()->superview(), nav->navigationBar());
    EXPECT_EQ(screen->segment()->frame().height(), 30);
    EXPECT_FALSE(screen->navigationItem().title());
    for (int i = 0; i < 3; ++i) {
        const CollectionTab& tab = kCollectionTabs[i];
        SCOPED_TRACE(tab.title);
        EXPECT_EQ(screen->segment()->titleForSegmentAtIndex(i), tab.title);
        if (i > 0) {
            choose(i);
            answered(i + 1);
        }
        EXPECT_EQ(lastDict().value("ctl", ""), "uc_collect");
        EXPECT_EQ(lastDict().value("act", ""), tab.act);
        EXPECT_EQ(lastDict().value("page", ""), "1");
        auto list = screen->shownList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->type(), i);
        EXPECT_EQ(list->listType(), tab.listKey);
        EXPECT_EQ(list->navigationItem().title(), "我的收藏");
        EXPECT_EQ(list->view()->frame(), Rect(0, 0, 320, tab.height));
        EXPECT_EQ(screen->view()->subviews(), std::vector<std::shared_ptr<View>>{list->view()});
        const std::string act = tab.act;
        EXPECT_EQ(shownRows(), (std::vector<std::string>{act + "-1a", act + "-1b"}));
        EXPECT_TRUE(list->emptyImg()->isHidden());
    }
    for (int i : {0, 2, 1}) {
        choose(i);
        EXPECT_EQ(screen->shownList(), screen->actCache().at(std::to_string(i)));
        EXPECT_EQ(shownRows().size(), 2u);
    }
    settle();
    EXPECT_EQ(server.requestCount(), 3u);

    // Leaving for another screen takes the control off the bar; coming back puts it on again.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(screen->segment()->superview());
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(screen->segment()->superview(), nav->navigationBar());
}

TEST_F(CollectionsTest, PullUpAppendsTheNextPageUntilTheLastAndPullDownStartsOver) {
    open();
    for (int i = 0; i < 3; ++i) {
        const std::string act = kCollectionTabs[i].act;
        SCOPED_TRACE(act);
        if (i > 0) {
            choose(i);
            answered(server.requestCount() + 1);
        }
        auto list = screen->shownList();
        auto table = list->myTableView();
        const auto& footer = list->pages().footer();
        EXPECT_EQ(footer->attributedTitle(), "上拉可以加载更多数据");

        table->pullUp();
        answered(server.requestCount() + 1);
        EXPECT_EQ(lastDict().value("act", ""), act);
        EXPECT_EQ(lastDict().value("page", ""), "2");
        EXPECT_EQ(shownRows(), (std::vector<std::string>{act + "-1a", act + "-1b", act + "-2a", act + "-2b"}));
        EXPECT_EQ(list->currentpage(), 2);
        EXPECT_EQ(list->maxpage(), 2);
        EXPECT_EQ(table->numberOfRowsInSection(0), 4);

        // The last page is in: the footer says so and a pull-up asks nothing.
        const std::size_t sent = server.requestCount();
        table->pullUp();
        settle();
        EXPECT_EQ(server.requestCount(), sent);
        EXPECT_EQ(footer->attributedTitle(), "已经是最后一页了");
        EXPECT_FALSE(footer->isRefreshing());

        table->pull();
        EXPECT_EQ(footer->attributedTitle(), "上拉可以加载更多数据");
        answered(sent + 1);
        EXPECT_EQ(lastDict().value("page", ""), "1");
        EXPECT_EQ(shownRows(), (std::vector<std::string>{act + "-1a", act + "-1b"}));
    }
}

// A reply is read under the list key of its tab only; without it (missing, null, another tab's key) the tab
// empties and shows its picture, and an empty list does the same. A pull-down fills it again.
TEST_F(CollectionsTest, ARepliedListIsReadUnderTheTabsOwnKey) {
    open();
    choose(1);
    answered(2);
    auto list = screen->shownList();
    auto table = list->myTableView();
    const json cases[] = {
        {{"user_login_status", 1}, {"page", {{"page", 1}, {"page_total", 3}}}},
        {{"user_login_status", 1}, {"youhui_list", nullptr}},
        {{"user_login_status", 1}, {"goods_list", {{{"id", 5}, {"name", "别的列表"}}}}},
        {{"user_login_status", 1}, {"youhui_list", json::array()}, {"page", {{"page", 1}, {"page_total", 1}}}},
    };
    for (const json& reply : cases) {
        SCOPED_TRACE(reply.dump());
        server.reply("uc_collect", "youhui_collect", reply);
        const std::size_t before = server.requestCount();
        table->pull();
        answered(before + 1);
        EXPECT_TRUE(list->collectList().empty());
        EXPECT_EQ(table->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(list->emptyImg()->isHidden());
        EXPECT_FALSE(list->pages().header()->isRefreshing());

        server.on("uc_collect", "youhui_collect", collectedPage);
        table->pull();
        answered(before + 2);
        EXPECT_EQ(shownRows(), (std::vector<std::string>{"youhui_collect-1a", "youhui_collect-1b"}));
        EXPECT_TRUE(list->emptyImg()->isHidden());
    }
}

// 1 shows the list; 2 asks for the password again, 0 signs out; neither touches the rows, nor does any other
// status.
TEST_F(CollectionsTest, RepliesActOnTheSignInStatusAndNoReplyKeepsTheList) {
    open();
    auto list = screen->shownList();
    struct Case {
        json status;
        bool presented;
        bool revalidation;
        bool signedOut;
    } cases[] = {{2, true, true, false}, {7, false, false, false}, {0, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.dump());
        json reply = {{"goods_list", {{{"id", 99}, {"name", "不该出现"}}}}, {"user_login_status", c.status}};
        server.reply("uc_collect", "index", reply);
        const std::size_t before = server.requestCount();
        list->myTableView()->pull();
        answered(before + 1);
        EXPECT_EQ(shownRows(), (std::vector<std::string>{"index-1a", "index-1b"}));
        auto modal = std::dynamic_pointer_cast<MyNaController>(list->presentedViewController());
        EXPECT_EQ(modal != nullptr, c.presented);
        if (modal) {
            auto login = std::dynamic_pointer_cast<LoginController>(modal->viewControllers().front());
            ASSERT_TRUE(login);
            EXPECT_EQ(login->isRevalidation(), c.revalidation);
            list->dismissViewController(false);
        }
        EXPECT_EQ(app().is_login(), !c.signedOut);
    }
}

// A page that gets no reply (and has none stored) is told in the alert; the list stays and the same page is
// asked again by the next pull-up.
TEST_F(CollectionsTest, APageWithoutReplyAlertsKeepsTheListAndIsAskedAgain) {
    open();
    auto list = screen->shownList();
    server.hostile("uc_collect", "index", HostileReply::Kind::Html500);
    list->myTableView()->pullUp();
    answered(2);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts().front()->message(), "服务器访问失败");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"index-1a", "index-1b"}));
    EXPECT_TRUE(list->emptyImg()->isHidden());
    EXPECT_EQ(list->currentpage(), 1);

    AlertView::dismissAllForTesting();
    list->myTableView()->pullUp();
    answered(3);
    EXPECT_EQ(lastDict().value("page", ""), "2");
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(shownRows().size(), 2u);
}

// Deal and coupon rows show the distance from the user's last known place to the item's (ypoint latitude,
// xpoint longitude), in whole metres; event rows take the figure the server sent.
TEST_F(CollectionsTest, RowsShowTheDistanceFromTheUsersPlace) {
    app().setLatitude(39.9f);
    app().setLongitude(116.4f);
    struct Case {
        double ypoint, xpoint;
        const char* shown;
    } cases[] = {
        {39.9, 116.4, ""},           // the same place: no distance
        {39.9003, 116.4, "<0.1km"},  // about 33 m north
        {39.91, 116.4, "1.1km"},     // 0.01 degree north: 1112 m
        {40.0, 116.4, ">10km"},
    };
    json goods = json::array(), youhuis = json::array();
    for (const auto& c : cases) {
        goods.push_back({{"id", 1}, {"name", "g"}, {"ypoint", c.ypoint}, {"xpoint", c.xpoint}});
        youhuis.push_back({{"id", "1"}, {"name", "y"}, {"ypoint", c.ypoint}, {"xpoint", c.xpoint}});
    }
    server.reply("uc_collect", "index", {{"user_login_status", 1}, {"goods_list", goods}});
    server.reply("uc_collect", "youhui_collect", {{"user_login_status", 1}, {"youhui_list", youhuis}});
    server.reply("uc_collect", "event_collect",
                 {{"user_login_status", 1}, {"event_list", {{{"id", "4"}, {"name", "e"}, {"distance", 2345}}}}});
    open();
    const double north = CollectionListController::distanceTo(39.91f, 116.4f);
    EXPECT_NEAR(north, 1112, 1);

    auto deals = screen->shownList()->myTableView();
    choose(1);
    answered(2);
    auto coupons = screen->shownList()->myTableView();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].shown);
        auto deal = std::dynamic_pointer_cast<HomeTuanCell>(deals->cellForRowAtIndexPath({0, static_cast<int>(i)}));
        auto coupon =
            std::dynamic_pointer_cast<HomeYouhuiCell>(coupons->cellForRowAtIndexPath({0, static_cast<int>(i)}));
        ASSERT_TRUE(deal && coupon);
        EXPECT_EQ(deal->reuseIdentifier(), kCollectionTabs[0].reuseId);
        EXPECT_EQ(coupon->reuseIdentifier(), kCollectionTabs[1].reuseId);
        EXPECT_EQ(deal->distanceLabel()->text(), cases[i].shown);
        EXPECT_EQ(coupon->distanceLabel()->text(), cases[i].shown);
        EXPECT_EQ(deal->selectionStyle(), TableViewCell::SelectionStyle::None);
        EXPECT_EQ(deals->rectForRowAtIndexPath({0, static_cast<int>(i)}).height(), 90);
    }
    choose(2);
    answered(3);
    auto event =
        std::dynamic_pointer_cast<EventCell>(screen->shownList()->myTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->reuseIdentifier(), kCollectionTabs[2].reuseId);
    EXPECT_EQ(event->distanceLabel()->text(), "2345.000000米");
}

// A tap opens the collected item's detail by the tab: goods (a numeric id, type 0), coupon, event.
TEST_F(CollectionsTest, ATapOpensTheDetailOfTheCollectedItem) {
    open();
    struct Case {
        int tab;
        int row;
        std::string id;
    } cases[] = {{0, 1, "12"}, {1, 0, "11"}, {2, 1, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        if (c.tab > 0) {
            choose(c.tab);
            answered(static_cast<std::size_t>(c.tab) + 1);
        }
        EXPECT_EQ(screen->shownList()->itemId(c.row), c.id);
        screen->shownList()->myTableView()->tapRow({0, c.row});
        auto top = nav->topViewController();
        if (c.tab == 0) {
            auto goods = std::dynamic_pointer_cast<GoodsDetailController>(top);
            ASSERT_TRUE(goods);
            EXPECT_EQ(goods->goodId(), c.id);
            EXPECT_EQ(goods->type(), 0);
        } else if (c.tab == 1) {
            auto youhui = std::dynamic_pointer_cast<YouhuiDetailController>(top);
            ASSERT_TRUE(youhui);
            EXPECT_EQ(youhui->youhuiId(), c.id);
        } else {
            auto event = std::dynamic_pointer_cast<EventDetailController>(top);
            ASSERT_TRUE(event);
            EXPECT_EQ(event->event_id(), 12);
        }
        EXPECT_FALSE(screen->segment()->superview());
        settle();
        nav->popViewControllerAnimated(false);
        AlertView::dismissAllForTesting();
        EXPECT_EQ(nav->topViewController(), screen);
    }
}

// A list reply that names no page counts as page 0: its items join the list instead of replacing it.
TEST_F(CollectionsTest, AListReplyWithoutAPageIsAppended) {
    open();
    auto list = screen->shownList();
    server.reply("uc_collect", "index", {{"user_login_status", 1}, {"goods_list", {{{"id", 9}, {"name", "无页码"}}}}});
    list->myTableView()->pull();
    answered(2);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"index-1a", "index-1b", "无页码"}));
    EXPECT_EQ(list->currentpage(), 0);
    EXPECT_EQ(list->myTableView()->numberOfRowsInSection(0), 3);
}

}  // namespace
}  // namespace norvi
