// The store detail screen against the test server: its sections for stores of different shapes, the folds
// and their refolding, the self-service order from the button to the order screen, and what a reload
// measures again.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleData.h"
#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "deals/GoodsComment.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/MyWebViewController.h"
#include "merchants/AutoOrderDialog.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantMapController.h"
#include "orders/OrderDetailController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "social/CommentListCell.h"
#include "social/CommentListController.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"
#include "widgets/SectionTable.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// The store id that every reply built here carries in "store_info", that `open()` sets on the
// screen, and that the first test expects back as the string "41" in `data_id`.
constexpr int kStoreId = 41;

// What a store reply carries: how many entries each list has, whether it takes self-service orders and
// its description.
struct StoreShape {
    // Entry counts for the reply's lists. `storeReply` numbers each list's entries from a fixed
    // base: outlets from 100, deals from 200, goods from 300, coupons from 400, comments from 0.
    int outlets = 0, deals = 0, goods = 0, coupons = 0, comments = 0;
    // Kept as json so cases can send a number, a string or null as `is_auto_order`. The default 0
    // means the store takes no self-service orders.
    json autoOrder = 0;
    std::string brief;
    // The default number, which `TapsLeadWhereTheyShould` expects behind `telprompt:`.
    std::string tel = "010-6666";
};

// Builds one comment with id `i`. Its two full-size photo addresses in "oimages" end in `i` plus
// "a" or "b", so comment 2 gives "big2a.png" and "big2b.png", which is what the photo browser
// check expects.
json commentEntry(int i, const std::string& content = "好吃") {
    return {{"id", i},
            {"user_name", "用户" + std::to_string(i)},
            {"content", content},
            {"point", 4},
            {"images", json::array()},
            {"oimages", json::array({"http://127.0.0.1:1/big" + std::to_string(i) + "a.png",
                                     "http://127.0.0.1:1/big" + std::to_string(i) + "b.png"})}};
}

// Builds a whole store reply from a shape. The description goes both at the top level and inside
// "store_info".
json storeReply(const StoreShape& shape) {
    // Makes `n` entries with consecutive ids. For example, n=3 and firstId=200 give the ids 200,
    // 201 and 202.
    auto list = [](int n, int firstId, const auto& make) {
        json out = json::array();
        for (int i = 0; i < n; ++i) out.push_back(make(firstId + i));
        return out;
    };
    // The same maker serves "tuan_list" and "deal_list", so deals and goods differ only in their
    // ids.
    auto tuan = [](int id) { return json{{"id", id}, {"name", "团购" + std::to_string(id)}, {"current_price", 9}}; };
    return {{"status", 1},
            {"name", "海港餐厅"},
            {"brief", shape.brief},
            {"store_info",
             {{"id", kStoreId},
              {"name", "海港餐厅"},
              {"address", "东城区王府井大街88号"},
              {"tel", shape.tel},
              {"brief", shape.brief},
              {"avg_point", 4.5},
              {"is_auto_order", shape.autoOrder}}},
            {"other_supplier_location",
             list(shape.outlets, 100,
                  [](int id) {
                      return json{{"id", id}, {"name", "分店" + std::to_string(id)}, {"address", "路"}};
                  })},
            {"tuan_list", list(shape.deals, 200, tuan)},
            {"deal_list", list(shape.goods, 300, tuan)},
            {"youhui_list", list(shape.coupons, 400,
                                 [](int id) {
                                     // Coupon ids go out as strings ("400", "401", …), unlike the
                                     // other lists, and the coupon tap check expects "401".
                                     return json{{"id", std::to_string(id)}, {"name", "券" + std::to_string(id)}};
                                 })},
            {"dp_list", list(shape.comments, 0, [](int i) { return commentEntry(i); })}};
}

// Three of each list is one more than the two rows a folded list shows, so every list gets a fold
// row. Five comments exceed the three comment rows shown, the store takes orders, and the
// description is not empty.
StoreShape fullStore() {
    StoreShape s;
    s.outlets = 3;
    s.deals = 3;
    s.goods = 3;
    s.coupons = 3;
    s.comments = 5;
    s.autoOrder = 1;
    s.brief = "<p>老字号</p>";
    return s;
}

class MerchantDetailsTest : public ScreenFixture {
protected:
    // Alerts go first, then time runs on so that timed notes can leave, and the screen is dropped
    // before the base fixture's own teardown.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        advance(3);  // notes over the screen go by themselves
        screen.reset();
        ScreenFixture::TearDown();
    }

    // Opens the store with this reply and waits for it.
    void open(const StoreShape& shape) {
        // The reply must be in place before `show()`, because showing the screen sends the first
        // store request.
        server.reply("store", "index", storeReply(shape));
        screen = std::make_shared<MerchantDetailsController>();
        screen->setMerchantId(kStoreId);
        show(screen);
        answered(1);
    }
    // A pull-down with this reply, answered.
    void reload(const StoreShape& shape) {
        server.reply("store", "index", storeReply(shape));
        // The count is read before the pull so that the wait is for this pull's reply and not for
        // one that was answered earlier.
        const std::size_t before = server.requestCount();
        table()->pull();
        answered(before + 1);
    }
    std::shared_ptr<TableView> table() const { return screen->myTableView(); }
    SectionTable& sections() const { return *screen->sectionTable(); }
    // The row count of each table section, in order. A loaded screen has 12 sections in every case
    // here.
    std::vector<int> rows() const {
        std::vector<int> out;
        for (int s = 0; s < table()->numberOfSections(); ++s) out.push_back(table()->numberOfRowsInSection(s));
        return out;
    }
    // The footer height of each section, with -1 where `SectionTable` gives none, so a missing
    // height cannot pass for 0.
    std::vector<double> footers() const {
        std::vector<double> out;
        for (int s = 0; s < sections().sectionCount(); ++s)
            out.push_back(sections().heightForFooterInSection(*table(), s).value_or(-1));
        return out;
    }
    // The title of the fold row's button, or "" when the row is not there.
    std::string foldTitle(int section) {
        if (table()->numberOfRowsInSection(section) == 0) return "";
        // Scrolling to the row first makes the table create its cell, so `cellForRowAtIndexPath`
        // has one to return.
        table()->scrollToRowAtIndexPath(IndexPath(section, 0), TableView::ScrollPosition::Top, false);
        auto cell = table()->cellForRowAtIndexPath(IndexPath(section, 0));
        auto button = cell ? findFirst<Button>(cell) : nullptr;
        return button ? button->currentTitle().value_or("") : "?";
    }
    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }
    // Counts the recorded requests whose `act` matches, whatever their `ctl` is.
    std::size_t requestsTo(const std::string& act) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.act == act ? 1 : 0;
        return n;
    }
    // Without user info, tapping the order button opens the sign-in screen instead of the dialog.
    void signIn() { app().setUserInfo("9", "amy", "pw", "", "", ""); }
    // The order button's tap, then the amount typed and confirmed.
    void order(const std::string& money) {
        // These asserts run inside a void helper, so a failure ends only the helper. The calling
        // test keeps running.
        ASSERT_TRUE(tapButton(screen->view(), "自主下单"));
        ASSERT_TRUE(screen->autoOrderDialog()->isOpen());
        screen->autoOrderDialog()->autoOrderMoney()->setText(money);
        screen->autoOrderDialog()->autoOrderConfirm()->tap();
    }

    std::shared_ptr<MerchantDetailsController> screen;
};

// Sections by position: 0 is the store's own rows (3, or 5 with the order button); 1, 4, 6, 8 and
// 10 are outlets, deals, goods, coupons and comments; 2, 5, 7 and 9 hold their fold rows; 11 is
// the link row. Five comments show as three rows. The link row is 40 high with "查看评论" when there
// are comments, and 50 high with "我要点评" when there are none.
TEST_F(MerchantDetailsTest, SectionsOfStoresOfEachShape) {
    StoreShape gapsOnly;  // no description and no outlets, but deals: the gap before the deals stays
    gapsOnly.deals = 1;
    struct Case {
        const char* name;
        StoreShape shape;
        std::vector<int> rows;
        std::vector<double> footers;
        const char* link;
        double linkHeight;
    } cases[] = {
        {"full",
         fullStore(),
         {5, 2, 1, 1, 2, 1, 2, 1, 2, 1, 3, 1},
         {10, 0, 0, 10, 0, 10, 0, 10, 0, 10, 0, 20},
         "查看评论",
         40},
        {"empty",
         StoreShape{},
         {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
         "我要点评",
         50},
        {"deals only",
         gapsOnly,
         {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 20},
         "我要点评",
         50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("store", "index", storeReply(c.shape));
        const std::size_t before = server.requestCount();
        screen = std::make_shared<MerchantDetailsController>();
        screen->setMerchantId(kStoreId);
        show(screen);
        // Before the first reply, all 12 sections exist but are empty.
        EXPECT_EQ(rows(), std::vector<int>(12, 0)) << "nothing before the first reply";
        answered(before + 1);

        // The store id goes out as a string.
        EXPECT_EQ(server.lastRequest().dict()["data_id"], std::to_string(kStoreId));
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(footers(), c.footers);
        for (int s : {1, 4, 6, 8, 10}) {
            // A list header is 40 high only when its section has rows. For example, the full
            // store's section 4 has 2 rows, giving 40, and the empty store's has 0, giving 0.
            const double want = c.rows[static_cast<std::size_t>(s)] > 0 ? 40 : 0;
            EXPECT_EQ(sections().heightForHeaderInSection(*table(), s), want) << "section " << s;
        }
        // Row (0, 2), the address row, is 60 high in every shape.
        EXPECT_EQ(sections().heightForRowAtIndexPath(*table(), IndexPath(0, 2)), 60);
        EXPECT_EQ(sections().heightForRowAtIndexPath(*table(), IndexPath(11, 0)), c.linkHeight);
        table()->scrollToRowAtIndexPath(IndexPath(11, 0), TableView::ScrollPosition::Top, false);
        auto link = table()->cellForRowAtIndexPath(IndexPath(11, 0));
        ASSERT_TRUE(link);
        EXPECT_TRUE(findButton(link, c.link));
    }
    // The heads of the full store's lists.
    std::vector<std::string> heads;
    for (int s : {1, 4, 6, 8, 10}) {
        // Each header's title is read from its first label. A missing header or label gives "?".
        auto head = sections().viewForHeaderInSection(*table(), s);
        auto title = head ? findFirst<Label>(head) : nullptr;
        heads.push_back(title ? title->text() : "?");
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"其他门店", "该商家的团购", "该商家的商品", "该商家的优惠券", "评论"}));
}

TEST_F(MerchantDetailsTest, FoldRowsUnfoldAndFoldAndEveryLoadFoldsAgain) {
    StoreShape shape = fullStore();
    // Two goods fit the two folded rows, so section 7 stays empty.
    shape.goods = 2;  // exactly two: no fold row
    open(shape);
    struct Case {
        int list, fold;
        int all;
    } cases[] = {{1, 2, 3}, {4, 5, 3}, {8, 9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(table()->numberOfRowsInSection(c.list), 2);
        EXPECT_EQ(foldTitle(c.fold), "加载更多");
        // Tapping the fold row unfolds the list and turns the title to "点击收起". A second tap folds
        // it back to "加载更多".
        table()->tapRow(IndexPath(c.fold, 0));
        EXPECT_EQ(table()->numberOfRowsInSection(c.list), c.all);
        EXPECT_EQ(foldTitle(c.fold), "点击收起");
        table()->tapRow(IndexPath(c.fold, 0));
        EXPECT_EQ(table()->numberOfRowsInSection(c.list), 2);
        EXPECT_EQ(foldTitle(c.fold), "加载更多");
    }
    EXPECT_EQ(table()->numberOfRowsInSection(6), 2);
    EXPECT_EQ(table()->numberOfRowsInSection(7), 0) << "two goods fold nothing";

    // Unfolded lists come back folded from a reload, also one that grew.
    for (const auto& c : cases) table()->tapRow(IndexPath(c.fold, 0));
    EXPECT_EQ(rows()[4], 3);
    // The reload brings five deals. They still show as two rows, and unfolding then shows all
    // five.
    shape.deals = 5;
    reload(shape);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(table()->numberOfRowsInSection(c.list), 2);
        EXPECT_EQ(foldTitle(c.fold), "加载更多");
    }
    table()->tapRow(IndexPath(5, 0));
    EXPECT_EQ(table()->numberOfRowsInSection(4), 5);
}

TEST_F(MerchantDetailsTest, OrderButtonOnlyForStoresThatTakeOrders) {
    struct Case {
        json autoOrder;
        bool shown;
    } cases[] = {{1, true}, {"1", true}, {0, false}, {2, false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoOrder.dump());
        StoreShape shape;
        shape.autoOrder = c.autoOrder;
        open(shape);
        // The order button adds two rows to section 0, making 5 rows instead of 3.
        EXPECT_EQ(table()->numberOfRowsInSection(0), c.shown ? 5 : 3);
        EXPECT_EQ(static_cast<bool>(findButton(screen->view(), "自主下单")), c.shown);
    }
}

TEST_F(MerchantDetailsTest, SignedOutOrderTapOpensTheSignInScreenAndSendsNothing) {
    open(fullStore());
    ASSERT_TRUE(tapButton(screen->view(), "自主下单"));
    // Half a second lets the push of the sign-in screen finish before the top screen is read.
    advance(0.5);

    auto login = std::dynamic_pointer_cast<LoginController>(top());
    ASSERT_TRUE(login);
    // The sign-in screen is opened with a back button. The order dialog stays shut, the note
    // "请先登录" shows, and no `auto_order` request is sent.
    EXPECT_TRUE(login->isShowBack());
    EXPECT_FALSE(screen->autoOrderDialog()->isOpen());
    auto note = ProgressHUD::HUDForView(screen->view());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->labelText(), "请先登录");
    EXPECT_EQ(requestsTo("auto_order"), 0u);
}

TEST_F(MerchantDetailsTest, OrderRepliesOpenTheOrderOrTellWhyNot) {
    struct Case {
        const char* name;
        json reply;
        const char* orderId;  // the order screen opened, or nullptr
        const char* alert;
    } cases[] = {
        {"success", {{"return", 1}, {"order_id", 88}}, "88", nullptr},
        {"refused", {{"return", 0}, {"info", "该门店暂停自助下单"}}, nullptr, "该门店暂停自助下单"},
        {"no return", json::object(), nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order route has an empty `ctl`, so it answers the `auto_order` act alone.
        server.reply("", "auto_order", c.reply);
        open(fullStore());
        signIn();
        const std::size_t before = server.requestCount();
        order("12.50");
        // A reload while the order is on its way does not cancel it.
        screen->headerRereshing();
        // Two replies are waited for: the order's and the reload's.
        answered(before + 2);
        advance(0.5);

        ASSERT_EQ(requestsTo("auto_order"), 1u);
        json sent;
        for (const auto& r : server.requests())
            if (r.act == "auto_order") sent = r.dict();
        // The order request carries no `ctl`. The location id is the store id as a string, and the
        // money is the text exactly as typed.
        EXPECT_FALSE(sent.contains("ctl"));
        EXPECT_EQ(sent["location_id"], std::to_string(kStoreId));
        EXPECT_EQ(sent["money"], "12.50");
        // With both replies in, no overlay is left on the screen.
        EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()));

        auto opened = std::dynamic_pointer_cast<OrderDetailController>(top());
        if (c.orderId) {
            ASSERT_TRUE(opened);
            // The numeric `order_id` 88 reaches the order screen as "88".
            EXPECT_EQ(opened->orderId(), c.orderId);
            EXPECT_TRUE(screen->autoOrderDialog()->isOpen()) << "the dialog waits underneath";
        } else {
            EXPECT_FALSE(opened);
            auto alert = AlertView::topAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message().value_or("?"), c.alert);
            // The order dialog stays open after a refusal as well, so the amount can be confirmed
            // again.
            EXPECT_TRUE(screen->autoOrderDialog()->isOpen());
        }
        AlertView::dismissAllForTesting();
        // Recorded requests are cleared so that the next case again finds exactly one `auto_order`
        // request.
        server.clearRequests();
    }
}

TEST_F(MerchantDetailsTest, AFailedOrderNeverReplaysAnEarlierSuccess) {
    server.reply("", "auto_order", {{"return", 1}, {"order_id", 88}});
    open(fullStore());
    signIn();
    order("20");
    // Request 1 is the store load and request 2 is the order.
    answered(2);
    advance(0.5);
    ASSERT_TRUE(std::dynamic_pointer_cast<OrderDetailController>(top()));
    nav->popViewControllerAnimated(false);

    // The same order again, and the server fails: the earlier success must not come back as a new one.
    server.hostile("", "auto_order", HostileReply::Kind::Truncated);
    // The dialog is still open under the popped order screen, so the same order can be confirmed
    // again without reopening it.
    screen->autoOrderDialog()->autoOrderConfirm()->tap();
    // Request 3 is the repeated order, whose reply is truncated.
    answered(3);
    advance(0.5);
    // A failed reply must leave the details screen on top, with no order screen built from the
    // earlier success.
    EXPECT_EQ(top(), screen);
    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message().value_or("?"), "服务器访问失败");
}

// While an order is on its way a store reload's reply leaves its overlay up, and a second confirm sends nothing:
// the first order's outcome is the one learnt.
TEST_F(MerchantDetailsTest, WhileAnOrderIsOnItsWayTheOverlayStaysAndASecondOrderIsRefused) {
    std::atomic<bool> release{false};
    // The handler blocks the server's reply until `release` is set from the test thread, polling
    // every 2 ms. The flag is atomic because two threads touch it.
    server.on("", "auto_order", [&](const json&, const RecordedRequest&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return json{{"return", 1}, {"order_id", 88}};
    });
    open(fullStore());
    signIn();
    order("12.50");
    // Two requests are waited for: the store load and the held order.
    const bool arrived = server.waitForRequests(2);
    const auto shown = screen->merchant();
    screen->headerRereshing();  // a store reload
    // The store object is replaced once the reload's reply is applied. Comparing pointers tells
    // when that has happened.
    const bool reloaded = runUntil([&] { return screen->merchant() != shown; });
    auto hud = ProgressHUD::HUDForView(screen->view());
    const bool overlayStayed = hud && hud->isShowing();
    // The second confirm comes while the first order is still held, and no second `auto_order` may
    // go out.
    screen->autoOrderDialog()->autoOrderConfirm()->tap();
    // The server is released before any `ASSERT`, so a failing assert cannot leave the handler
    // spinning forever.
    release = true;
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(overlayStayed);
    // Lets the held order reply arrive and be handled.
    settle();
    advance(0.5);
    EXPECT_EQ(requestsTo("auto_order"), 1u);
    auto opened = std::dynamic_pointer_cast<OrderDetailController>(top());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->orderId(), "88");
    EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()));
}

TEST_F(MerchantDetailsTest, BrokenStoreRepliesLeaveTheScreenWhole) {
    open(fullStore());
    const std::vector<int> loaded = rows();

    // No usable reply: the alert, and the store stays as it was.
    server.hostile("store", "index", HostileReply::Kind::Html500);
    table()->pull();
    answered(2);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or("?"), "服务器访问失败");
    EXPECT_EQ(rows(), loaded);
    // The failed pull still ends the refresh spinner.
    EXPECT_FALSE(table()->refreshControl()->isRefreshing());
    AlertView::dismissAllForTesting();
    // Removes the error route so that the following replies are used.
    server.routes().clear();

    // Fields of the wrong kind: what can be read shows, the rest is empty.
    struct Case {
        const char* name;
        json reply;
        std::vector<int> rows;
    } cases[] = {
        {"store_info no object",
         {{"store_info", "x"}, {"tuan_list", json::array({1, "a", nullptr})}, {"dp_list", {{"a", 1}}}},
         {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"lists of odd entries",
         {{"store_info", {{"id", "41"}, {"is_auto_order", "1"}, {"brief", 5}}},
          {"other_supplier_location", json::array({json::array(), {{"id", 3}}})},
          {"dp_list", json::array({nullptr, commentEntry(1)})}},
         {5, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("store", "index", c.reply);
        const std::size_t before = server.requestCount();
        table()->pull();
        answered(before + 1);
        EXPECT_EQ(rows(), c.rows);
        table()->scrollToRowAtIndexPath(IndexPath(11, 0), TableView::ScrollPosition::Top, false);
        // The link row is built whatever the reply held.
        EXPECT_TRUE(table()->cellForRowAtIndexPath(IndexPath(11, 0)));
    }
}

TEST_F(MerchantDetailsTest, AReloadMeasuresChangedCommentsAgain) {
    StoreShape shape;
    shape.comments = 2;
    open(shape);
    // The height of the second comment row, measured with the short text.
    const double shortHeight = sections().heightForRowAtIndexPath(*table(), IndexPath(10, 1)).value_or(0);
    const std::string longText(400, 'x');

    json reply = storeReply(shape);
    // Only comment 1's text changes, to 400 characters.
    reply["dp_list"][1] = commentEntry(1, longText);
    server.reply("store", "index", reply);
    table()->pull();
    answered(2);

    GoodsComment longComment;
    longComment.setJson(commentEntry(1, longText));
    // The expected height is the one `CommentListCell` computes for the same comment at row 1. The
    // `ASSERT_GT` makes sure the change is big enough to tell a fresh measurement from the old
    // one.
    const double want = CommentListCell().setCellContent(longComment, 1);
    ASSERT_GT(want, shortHeight);
    EXPECT_EQ(sections().heightForRowAtIndexPath(*table(), IndexPath(10, 1)), want);
}

// Checks that the screen is the goods detail of the item and kind.
std::function<void(const std::shared_ptr<ViewController>&)> goodsDetailIs(const char* goodId, int type) {
    // The `ASSERT` inside this lambda ends only the lambda when it fails.
    return [goodId, type](const std::shared_ptr<ViewController>& vc) {
        auto d = std::dynamic_pointer_cast<GoodsDetailController>(vc);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->goodId().value_or(""), goodId);
        EXPECT_EQ(d->type(), type);
    };
}

TEST_F(MerchantDetailsTest, TapsLeadWhereTheyShould) {
    open(fullStore());
    auto& app = Application::shared();

    screen->callMerchant();
    // The phone number is opened after the `telprompt:` scheme.
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"telprompt:010-6666"});
    StoreShape oddNumber = fullStore();
    oddNumber.tel = "010 6666#2";
    reload(oddNumber);
    screen->callMerchant();
    // A space becomes %20 and "#" becomes %23.
    EXPECT_EQ(app.openedURLs().back(), "telprompt:010%206666%232") << "the number goes in escaped";

    struct Case {
        const char* name;
        std::function<void()> tap;
        std::function<void(const std::shared_ptr<ViewController>&)> check;
    } cases[] = {
        {"deal", [&] { table()->tapRow(IndexPath(4, 1)); }, goodsDetailIs("201", 0)},
        {"goods", [&] { table()->tapRow(IndexPath(6, 0)); }, goodsDetailIs("300", 1)},
        {"coupon", [&] { table()->tapRow(IndexPath(8, 1)); },
         [](const auto& vc) {
             auto d = std::dynamic_pointer_cast<YouhuiDetailController>(vc);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->youhuiId().value_or(""), "401");
         }},
        {"outlet", [&] { screen->gotoDetailMerchant(101); },
         [](const auto& vc) {
             auto d = std::dynamic_pointer_cast<MerchantDetailsController>(vc);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->merchantId(), 101);
         }},
        {"address",
         [&] {
             table()->scrollToRowAtIndexPath(IndexPath(0, 2), TableView::ScrollPosition::Top, false);
             ASSERT_TRUE(tapButton(screen->view(), "东城区王府井大街88号"));
         },
         [&](const auto& vc) {
             auto d = std::dynamic_pointer_cast<MerchantMapController>(vc);
             ASSERT_TRUE(d);
             // The map screen gets the same store object the details screen holds.
             EXPECT_EQ(d->merchant(), screen->merchant());
         }},
        {"description", [&] { screen->checkMerchantDiscrible(); },
         [](const auto& vc) {
             auto d = std::dynamic_pointer_cast<MyWebViewController>(vc);
             ASSERT_TRUE(d);
             // The description opens as HTML in a web screen titled "详情".
             EXPECT_EQ(d->content().value_or(""), "<p>老字号</p>");
             EXPECT_EQ(d->titleStr().value_or(""), "详情");
         }},
        {"comments", [&] { screen->goCommentListAction(); },
         [](const auto& vc) {
             auto d = std::dynamic_pointer_cast<CommentListController>(vc);
             ASSERT_TRUE(d);
             EXPECT_EQ(d->myId(), std::to_string(kStoreId));
             // The comment list is asked for this store's id, with the type "store".
             EXPECT_EQ(d->myTypeStr(), "store");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        advance(0.5);
        c.check(top());
        // Each case starts again from the details screen.
        nav->popToViewController(screen, false);
    }

    // A comment photo: the browser over that comment's full-size photos, at the tapped one. A photo of a
    // comment that is not shown opens nothing.
    screen->clickImage("3", "0");
    screen->clickImage("x", "0");
    EXPECT_FALSE(screen->presentedViewController());
    screen->clickImage("2", "1");
    auto browser = std::dynamic_pointer_cast<PhotoBrowser>(screen->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photoAddresses(),
              (std::vector<std::string>{"http://127.0.0.1:1/big2a.png", "http://127.0.0.1:1/big2b.png"}));
    // The browser starts at the tapped photo's index, here 1.
    EXPECT_EQ(browser->currentIndex(), 1);
    browser->close(false);
}

TEST_F(MerchantDetailsTest, SampleStoresAreOpenedByTheirId) {
    // Sample routes are served from the data directory. The server's address is taken when a reply
    // is built.
    installSampleRoutes(server.routes(), NORVI_SAMPLE_DATA_DIR, [this] { return "http://" + server.domain() + "/"; });
    struct Case {
        int id;
        const char* name;
        std::vector<int> rows;
    } cases[] = {
        {34, "街角咖啡", {5, 2, 1, 1, 2, 1, 2, 1, 2, 1, 3, 1}},
        {31, "海港餐厅", {3, 1, 0, 1, 2, 0, 0, 0, 1, 0, 1, 1}},
        {36, "", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // an outlet without its own reply
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t before = server.requestCount();
        screen = std::make_shared<MerchantDetailsController>();
        screen->setMerchantId(c.id);
        show(screen);
        answered(before + 1);
        ASSERT_TRUE(screen->merchant());
        EXPECT_EQ(screen->merchant()->merchant_id(), c.id);
        EXPECT_EQ(screen->merchant()->name().value_or("?"), c.name);
        EXPECT_EQ(rows(), c.rows);
    }
    // The sample's order goes through to the order screen.
    signIn();
    const std::size_t before = server.requestCount();
    screen = std::make_shared<MerchantDetailsController>();
    screen->setMerchantId(34);
    show(screen);
    answered(before + 1);
    order("30");
    // Request `before + 1` is the store load and `before + 2` is the order.
    answered(before + 2);
    advance(0.5);
    auto opened = std::dynamic_pointer_cast<OrderDetailController>(top());
    ASSERT_TRUE(opened);
    // The order id comes from the sample data's order reply.
    EXPECT_EQ(opened->orderId(), "9001");
}

}  // namespace
}  // namespace norvi
