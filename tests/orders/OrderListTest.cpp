// The unpaid and paid order lists against the test server: sections per order with their text and action
// rows, the confirmations and the request they send, the logistics page before any sign-in check, the
// sign-in roads, paging with the last-page note, coming back after a load-more, and the goods-line actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "deals/GoodsDetailController.h"
#include "home/MyWebViewController.h"
#include "orders/NoTakeDeliveryController.h"
#include "orders/Order.h"
#include "orders/OrderDetailController.h"
#include "orders/OrderListCell.h"
#include "orders/PaymentedOrderListController.h"
#include "orders/PendingPaymentOrderListController.h"
#include "orders/RefundController.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/CommentController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Drives the unpaid and paid order list screens against the fixture's scripted server, with
// replies built by lineJson, orderJson, page and pageOf. open pushes a fresh list over a blank
// root controller and accounts for the index request it makes on appearing; sent is the running
// count of requests the test expects, passed to answered after each step that sends one and
// compared with server.requestCount() to prove that nothing else was sent. Row checks read cells
// and heights straight from the list's table, where each order is a section made of a spacer row,
// one row per goods line, four text rows, then its action rows. TearDown dismisses all alerts so
// none reach the next test.
json lineJson(int id, int dealId, json states = json::object()) {
    json line = {{"id", id},       {"deal_id", dealId},   {"sub_name", "商品" + std::to_string(id)},
                 {"number", 1},    {"unit_price", "9.9"}, {"total_price", "9.9"},
                 {"deal_icon", ""}};
    // update merges states over the defaults, so any key given there, such as delivery_status,
    // replaces or adds to them.
    line.update(states);
    return line;
}

json orderJson(int id, std::vector<json> lines, int payStatus = 0, int orderStatus = 0) {
    // order_sn is "SN" plus the id (id 7 gives "SN7"); c carries the number of goods lines;
    // total_price is a number and pay_amount a string, and the totals row shows both with two
    // decimals (19.80 and 5.00).
    return {{"id", id},
            {"order_sn", "SN" + std::to_string(id)},
            {"order_status", orderStatus},
            {"pay_status", payStatus},
            {"create_time", "2024-05-0" + std::to_string(id % 10) + " 10:00"},
            {"pay_amount", "5"},
            {"total_price", 19.8},
            {"c", static_cast<int>(lines.size())},
            {"status", "状态" + std::to_string(id)},
            {"deal_order_item", lines}};
}

json page(std::vector<json> orders, int number, int total) {
    // Every reply built here reports user_login_status 1 and carries the page number with
    // page_total.
    return {{"user_login_status", 1}, {"item", orders}, {"page", {{"page", number}, {"page_total", total}}}};
}

// A page of n orders, ids from first on, each with one goods line.
json pageOf(int first, int n, int number, int total, int payStatus = 0) {
    std::vector<json> orders;
    for (int id = first; id < first + n; ++id)
        orders.push_back(orderJson(id, {lineJson(id * 10, id * 100)}, payStatus));
    return page(orders, number, total);
}

std::vector<int> ids(const OrderListScreen& list) {
    std::vector<int> out;
    // Order ids in the order the list holds them, which is also section order.
    for (const Order& o : list.orderList()) out.push_back(o.order_id());
    return out;
}

class OrderListTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    template <typename List>
    std::shared_ptr<List> open(const std::string& title = "订单") {
        // The list is pushed over a blank root rather than shown as root, so tests can pop back
        // past it and come back to it.
        auto list = std::make_shared<List>();
        list->setTitleStr(title);
        show(std::make_shared<ViewController>());
        nav->pushViewController(list, false);
        // Accounts for the index request the list sends when it appears.
        answered(++sent);
        return list;
    }
    // Serves the list pages by the page asked (the last page for any beyond).
    void servePages(std::vector<json> pages) {
        server.on("uc_order", "index", [pages](const json& req, const RecordedRequest&) {
            // A missing or non-numeric page parses to 0 and is raised to 1; with three pages, a
            // request for page 5 gets pages[2].
            const std::size_t n = static_cast<std::size_t>(std::max(1, std::atoi(req.value("page", "1").c_str())));
            return pages[std::min(n, pages.size()) - 1];
        });
    }
    static std::string text(const OrderListScreen& list, int section, int row) {
        auto cell = list.myTableView()->cellForRowAtIndexPath(IndexPath{section, row});
        // Gives "" when there is no cell or label, so a missing row fails the comparison instead
        // of crashing.
        return cell && cell->textLabel() ? cell->textLabel()->text() : "";
    }
    static double height(const OrderListScreen& list, int section, int row) {
        return list.myTableView()->rectForRowAtIndexPath(IndexPath{section, row}).height();
    }
    static std::string alertTitle() {
        auto alert = AlertView::topAlert();
        // "" when no alert is up or it has no title; alertMessage below works the same way for the
        // message.
        return alert ? alert->title().value_or("") : "";
    }
    static std::string alertMessage() {
        auto alert = AlertView::topAlert();
        return alert ? alert->message().value_or("") : "";
    }
    // Comes back to the list from a screen pushed over it.
    void comeBack() {
        // Pushing and popping a throwaway controller makes the list appear again, and the list
        // reloads then, hence the extra request.
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
        answered(++sent);
    }
    std::shared_ptr<LoginController> presentedSignIn() const {
        // Follows the chain of presented controllers from nav and returns the first
        // LoginController on top of a presented navigation stack.
        for (auto vc = nav->presentedViewController(); vc; vc = vc->presentedViewController()) {
            if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->topViewController())
                if (auto login = std::dynamic_pointer_cast<LoginController>(stack->topViewController())) return login;
        }
        return nullptr;
    }

    // Requests expected so far; each helper or step that causes one increments it before calling
    // answered.
    std::size_t sent = 0;
};

TEST_F(OrderListTest, EachTwinListsItsOrdersWithTextRowsAndItsActionRows) {
    struct Case {
        bool paid;
        int payStatus;
        int orderStatus;
        std::vector<std::string> actions;
    } cases[] = {
        {false, 0, 0, {"继续付款", "取消订单"}},
        {false, 1, 0, {"继续付款"}},
        {true, 2, 1, {"删除订单"}},
        {true, 2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.paid ? "paid" : "unpaid") << " list, pay_status " << c.payStatus
                                        << ", order_status " << c.orderStatus);
        server.reply("uc_order", "index",
                     page({orderJson(7, {lineJson(70, 700), lineJson(71, 701, {{"delivery_status", 1}})}, c.payStatus,
                                     c.orderStatus),
                           orderJson(8, {lineJson(80, 800)}, c.payStatus, c.orderStatus)},
                          1, 1));
        std::shared_ptr<OrderListScreen> list;
        if (c.paid)
            list = open<PaymentedOrderListController>("已付款订单");
        else
            list = open<PendingPaymentOrderListController>("待付款订单");
        const json asked = server.lastRequest().dict();
        // The unpaid list asks pay_status "0" and the paid list "1", both starting at page 1.
        EXPECT_EQ(asked.value("pay_status", ""), c.paid ? "1" : "0");
        EXPECT_EQ(asked.value("page", ""), "1");
        EXPECT_EQ(list->navigationItem().title().value_or(""), c.paid ? "已付款订单" : "待付款订单");

        const auto& table = *list->myTableView();
        ASSERT_EQ(table.numberOfSections(), 2);
        const int n = 2;
        // Order 7 has two goods lines, so section 0 holds 2 lines, a spacer and four text rows,
        // plus the actions: 9 rows for the first case.
        ASSERT_EQ(table.numberOfRowsInSection(0), n + 5 + static_cast<int>(c.actions.size()));
        EXPECT_EQ(table.numberOfRowsInSection(1), 1 + 5 + static_cast<int>(c.actions.size()));
        EXPECT_EQ(height(*list, 0, 0), 10);
        EXPECT_TRUE(std::dynamic_pointer_cast<OrderListCell>(table.cellForRowAtIndexPath(IndexPath{0, 1})));
        EXPECT_EQ(text(*list, 0, n + 1), "订单编号：SN7");
        // Both totals are shown with two decimals, and the count comes from c, which is 2 here.
        EXPECT_EQ(text(*list, 0, n + 2), "订单总价：19.80,已经支付：5.00  共2件商品");
        EXPECT_EQ(text(*list, 0, n + 3), "订单状态：状态7");
        EXPECT_EQ(text(*list, 0, n + 4), "下单时间：2024-05-07 10:00");
        for (int r = n + 1; r <= n + 4; ++r) EXPECT_EQ(height(*list, 0, r), 30);
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            const int row = n + 5 + static_cast<int>(i);
            EXPECT_EQ(text(*list, 0, row), c.actions[i]);
            EXPECT_EQ(height(*list, 0, row), 35);
            auto cell = table.cellForRowAtIndexPath(IndexPath{0, row});
            // Action rows use a 14-point font on the paid list and a 13-point one on the unpaid
            // list.
            EXPECT_EQ(cell->textLabel()->font().size, c.paid ? 14 : 13);
            EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
        }
        // Goods rows are as high as their bands: a line with nothing to offer, and a shipped one.
        OrderListCell measure;
        OrderGoods shipped;
        shipped.setDelivery_status(1);
        // Goods row heights must equal what OrderListCell::layoutButtons returns for the same line
        // and states, so the test fixes no pixel numbers of its own.
        EXPECT_EQ(height(*list, 0, 1), measure.layoutButtons(OrderGoods(), c.orderStatus, c.payStatus));
        EXPECT_EQ(height(*list, 0, 2), measure.layoutButtons(shipped, c.orderStatus, c.payStatus));
        // The empty-list picture stays hidden while orders are shown.
        EXPECT_TRUE(list->empty_image()->isHidden());
    }
}

// The order's totals come from the server's decimal text, never through a 32-bit float.
TEST_F(OrderListTest, TheTotalsRowShowsTheServersDecimalText) {
    // 131072.07 lies past float's resolution for cents: floats near 2^17 are 1/64 apart, so a
    // float round trip gives 131072.0625 and shows .06. Both a string and a number must print as
    // .07.
    json order = orderJson(7, {lineJson(70, 700)});
    order["total_price"] = "131072.07";
    order["pay_amount"] = 131072.07;
    server.reply("uc_order", "index", page({order}, 1, 1));
    auto list = open<PendingPaymentOrderListController>();
    EXPECT_EQ(text(*list, 0, 3), "订单总价：131072.07,已经支付：131072.07  共1件商品");
}

TEST_F(OrderListTest, GoodsRowHeightsAreMeasuredAgainForEachListReply) {
    // Row 1 of the first order holds a shipped line, then a line with nothing to offer.
    json shippedFirst = page({orderJson(1, {lineJson(10, 100, {{"delivery_status", 1}})})}, 1, 1);
    json plainFirst = page({orderJson(1, {lineJson(11, 100, {{"delivery_status", 3}})})}, 1, 1);
    int served = 0;
    server.on("uc_order", "index",
              [&](const json&, const RecordedRequest&) { return served++ == 0 ? shippedFirst : plainFirst; });
    auto list = open<PendingPaymentOrderListController>();
    // A shipped line makes the first goods row 195 high, a line with delivery_status 3 only 90, so
    // the pull-down refresh must measure again rather than reuse the first height.
    EXPECT_EQ(height(*list, 0, 1), 195);
    list->refreshHeader()->beginRefreshing();
    answered(++sent);
    EXPECT_EQ(height(*list, 0, 1), 90);
}

TEST_F(OrderListTest, ConfirmationsActOnTheOrderTheyAskAbout) {
    struct Case {
        bool paid;
        int payStatus;
        int orderStatus;
        int actionRow;  // of an order with one goods line
        const char* question;
    } cases[] = {{false, 0, 0, 7, "确认取消订单？"}, {true, 2, 3, 6, "确认删除订单？"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        std::vector<json> orders = {orderJson(5, {lineJson(50, 500)}, c.payStatus, c.orderStatus),
                                    orderJson(6, {lineJson(60, 600)}, c.payStatus, c.orderStatus)};
        server.reply("uc_order", "index", page(orders, 1, 1));
        server.reply("uc_order", "cancel", {{"user_login_status", 1}, {"status", 0}, {"info", "不能取消"}});
        std::shared_ptr<OrderListScreen> list;
        if (c.paid)
            list = open<PaymentedOrderListController>();
        else
            list = open<PendingPaymentOrderListController>();

        // "取消" sends nothing.
        list->myTableView()->tapRow(IndexPath{1, c.actionRow});
        EXPECT_EQ(alertTitle(), c.question);
        EXPECT_FALSE(AlertView::topAlert()->message());
        // Button 0 dismisses; advance(1) then gives any request time to go out, and the count must
        // not move.
        AlertView::topAlert()->tapButton(0);
        advance(1);
        EXPECT_EQ(server.requestCount(), sent);

        // Asked about order 6; the list is reloaded with other orders before the answer comes.
        list->myTableView()->tapRow(IndexPath{1, c.actionRow});
        auto question = AlertView::topAlert();
        server.reply("uc_order", "index", page({orderJson(9, {lineJson(90, 900)}, c.payStatus, c.orderStatus)}, 1, 1));
        list->refreshHeader()->beginRefreshing();
        answered(++sent);
        // The list now shows order 9, yet the request must name order 6, so the question keeps the
        // id it asked about rather than reading the row again.
        question->tapButton(1);
        answered(++sent);
        const json cancel = server.lastRequest().dict();
        // The paid list's delete also goes out as act cancel.
        EXPECT_EQ(cancel.value("act", ""), "cancel");
        EXPECT_EQ(cancel.value("id", ""), "6");
        // A refusal tells the server's words and reloads nothing.
        EXPECT_EQ(alertMessage(), "不能取消");
        advance(1);
        EXPECT_EQ(server.requestCount(), sent);
        AlertView::dismissAllForTesting();

        // An accepted cancel tells and reloads page 1 a little later.
        server.reply("uc_order", "cancel", {{"user_login_status", 1}, {"status", 1}, {"info", "已取消"}});
        // Order 9's cancel is accepted: its message is shown and a page-1 index follows within 0.1
        // s.
        list->delOrder("9");
        answered(++sent);
        EXPECT_EQ(alertMessage(), "已取消");
        advance(0.1);
        answered(++sent);
        EXPECT_EQ(server.lastRequest().dict().value("act", ""), "index");
        EXPECT_EQ(server.lastRequest().dict().value("page", ""), "1");
        AlertView::dismissAllForTesting();
        advance(1);
    }

    // A cancel that gets no answer is told as such, never answered by the earlier success.
    auto list = open<PendingPaymentOrderListController>();
    server.hostile("uc_order", "cancel", HostileReply::Kind::Html500);
    list->delOrder("9");
    answered(++sent);
    EXPECT_EQ(alertMessage(), "服务器访问失败");
}

TEST_F(OrderListTest, LogisticsPageOpensBeforeAnySignInCheck) {
    server.reply("uc_order", "index", page({orderJson(1, {lineJson(10, 100, {{"delivery_status", 1}})}, 2)}, 1, 1));
    auto list = open<PaymentedOrderListController>();
    server.reply("uc_order", "check_delivery",
                 {{"user_login_status", 0}, {"status", 1}, {"url", "http://wl.example/10"}, {"info", "x"}});
    auto cell = std::dynamic_pointer_cast<OrderListCell>(list->myTableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_TRUE(cell);
    cell->logisticsBtn()->sendActions(ControlEvent::TouchUpInside);
    answered(++sent);
    EXPECT_EQ(server.lastRequest().dict().value("item_id", ""), "10");
    auto page = std::dynamic_pointer_cast<MyWebViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url().value_or(""), "http://wl.example/10");
    EXPECT_EQ(page->titleStr().value_or(""), "查看物流");
    EXPECT_FALSE(presentedSignIn());
    EXPECT_TRUE(app().is_login());
    nav->popViewControllerAnimated(false);
    answered(++sent);  // the list refreshes on coming back

    // A refusal shows the server's info and keeps the list on top.
    server.reply("uc_order", "check_delivery", {{"user_login_status", 1}, {"status", 0}, {"info", "暂无物流"}});
    list->checkLogistics("10");
    answered(++sent);
    EXPECT_EQ(alertMessage(), "暂无物流");
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(OrderListTest, SignInStatusOfAReplyIsAppliedOnTheSpot) {
    struct Case {
        int status;
        bool signIn;        // the sign-in screen is presented
        bool revalidation;  // in re-validation mode
        bool userKept;
        const char* alert;
    } cases[] = {{2, true, true, true, ""}, {0, true, false, false, "请重新登录"}, {3, false, false, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "user_login_status " << c.status);
        // Signs in again for each case, since case 0 signs the member out.
        signIn();
        server.reply("uc_order", "index", {{"user_login_status", c.status}, {"info", "请重新登录"}});
        auto list = open<PendingPaymentOrderListController>();
        auto login = presentedSignIn();
        EXPECT_EQ(static_cast<bool>(login), c.signIn);
        if (login) {
            EXPECT_EQ(login->isRevalidation(), c.revalidation);
        }
        EXPECT_EQ(app().is_login(), c.userKept);
        EXPECT_EQ(alertMessage(), c.alert);
        // In every case the list stays empty and its pull-down spinner stops.
        EXPECT_TRUE(list->orderList().empty());
        EXPECT_FALSE(list->refreshHeader()->isRefreshing());
        AlertView::dismissAllForTesting();
        // Clears the presented sign-in and waits a second so no leftover request or alert crosses
        // into the next case.
        if (nav->presentedViewController()) nav->dismissViewController(false);
        advance(1);
    }
}

TEST_F(OrderListTest, PagesFollowOneAnotherUntilTheLastPageNote) {
    // Three pages of 2, 2 and 1 orders, ids 1 to 5, each reporting page_total 3.
    servePages({pageOf(1, 2, 1, 3), pageOf(3, 2, 2, 3), pageOf(5, 1, 3, 3)});
    auto list = open<PendingPaymentOrderListController>();
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list->refreshFooter()->attributedTitle(), "上拉可以加载更多数据");
    // Each pull-up asks for the next page and appends its orders, one section per order.
    list->footerRereshing();
    answered(++sent);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    list->footerRereshing();
    answered(++sent);
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list->currentpage(), 3);
    EXPECT_EQ(list->maxpage(), 3);
    EXPECT_EQ(list->myTableView()->numberOfSections(), 5);

    // At the last page a pull-up says so and asks nothing.
    list->footerRereshing();
    advance(1);
    EXPECT_EQ(server.requestCount(), sent);
    EXPECT_EQ(list->refreshFooter()->attributedTitle(), "已经是最后一页了");
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());

    // The pull-down brings page 1 back alone, and the footer may be pulled again.
    list->headerReresh();
    answered(++sent);
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list->myTableView()->numberOfSections(), 2);
    EXPECT_EQ(list->refreshFooter()->attributedTitle(), "上拉可以加载更多数据");
}

TEST_F(OrderListTest, OnlyAReplyThatSaysPageOneReplacesTheOrders) {
    servePages({pageOf(1, 2, 1, 2)});
    auto list = open<PendingPaymentOrderListController>();
    // A page 1 asked, answered without a page: it follows the orders shown (it counts as page 0).
    json noPage = pageOf(7, 1, 1, 1);
    noPage.erase("page");
    server.reply("uc_order", "index", noPage);
    list->headerReresh();
    answered(++sent);
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(list->currentpage(), 0);
    EXPECT_EQ(list->myTableView()->numberOfSections(), 3);
}

TEST_F(OrderListTest, ComingBackAfterALoadMoreShowsEachOrderOnce) {
    servePages({pageOf(1, 2, 1, 2), pageOf(3, 2, 2, 2)});
    auto list = open<PaymentedOrderListController>();
    list->footerRereshing();
    answered(++sent);
    ASSERT_EQ(ids(*list), (std::vector<int>{1, 2, 3, 4}));
    comeBack();
    // Coming back reloads page 1, which replaces the four loaded orders instead of adding 1 and 2
    // twice.
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "1");
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list->myTableView()->numberOfSections(), 2);
    // Six rows: spacer, one goods line and four text rows; pay_status 0 on the paid list gives no
    // action row.
    EXPECT_EQ(list->myTableView()->numberOfRowsInSection(1), 6);
}

TEST_F(OrderListTest, AnEmptyListShowsThePictureAndALaterEmptyPageKeepsTheOrders) {
    // No item and page_total 0: the picture shows and the table hides.
    json empty = {{"user_login_status", 1}, {"page", {{"page", 1}, {"page_total", 0}}}};
    server.reply("uc_order", "index", empty);
    auto list = open<PendingPaymentOrderListController>();
    EXPECT_FALSE(list->empty_image()->isHidden());
    EXPECT_TRUE(list->myTableView()->isHidden());
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());

    servePages({pageOf(1, 2, 1, 2),
                {{"user_login_status", 1}, {"item", nullptr}, {"page", {{"page", 2}, {"page_total", 2}}}}});
    list->headerReresh();
    answered(++sent);
    EXPECT_TRUE(list->empty_image()->isHidden());
    EXPECT_FALSE(list->myTableView()->isHidden());
    // Page 2 comes without orders: the orders of page 1 stay on screen.
    list->footerRereshing();
    answered(++sent);
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2}));
    EXPECT_TRUE(list->empty_image()->isHidden());
    EXPECT_FALSE(list->myTableView()->isHidden());
    EXPECT_EQ(list->refreshFooter()->attributedTitle(), "已经是最后一页了");
}

TEST_F(OrderListTest, NoReplyAlertsAndKeepsTheList) {
    servePages({pageOf(1, 2, 1, 2)});
    auto list = open<PendingPaymentOrderListController>();
    // The load-more gets an HTML 500: a failure alert, the two orders kept and the footer stopped.
    server.hostile("uc_order", "index", HostileReply::Kind::Html500);
    list->footerRereshing();
    answered(++sent);
    EXPECT_EQ(alertMessage(), "服务器访问失败");
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2}));
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());
}

TEST_F(OrderListTest, GoodsLinesAndActionRowsOpenTheirScreens) {
    json lines = json::array({lineJson(31, 310, {{"delivery_status", 1}, {"is_arrival", 1}}),
                              lineJson(32, 320, {{"delivery_status", 5}, {"is_refund", 1}}),
                              lineJson(33, 330, {{"delivery_status", 1}})});
    server.reply("uc_order", "index", page({orderJson(4, {}, 0), orderJson(3, lines, 2)}, 1, 1));
    auto list = open<PendingPaymentOrderListController>();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void(const std::shared_ptr<ViewController>&)> check;
    } cases[] = {
        {"goods row",
         [&] {
             list->myTableView()->tapRow(IndexPath{1, 2});
         },
         [](const std::shared_ptr<ViewController>& top) {
             auto goods = std::dynamic_pointer_cast<GoodsDetailController>(top);
             ASSERT_TRUE(goods);
             EXPECT_EQ(goods->goodId().value_or(""), "320");
             EXPECT_EQ(goods->type(), 0);
         }},
        {"continue paying",
         [&] {
             list->myTableView()->tapRow(IndexPath{0, 5});
         },
         [](const std::shared_ptr<ViewController>& top) {
             auto checkout = std::dynamic_pointer_cast<OrderDetailController>(top);
             ASSERT_TRUE(checkout);
             EXPECT_EQ(checkout->orderId(), "4");
         }},
        {"comment", [&] { list->olComment("1", "1"); },
         [](const std::shared_ptr<ViewController>& top) {
             auto composer = std::dynamic_pointer_cast<CommentController>(top);
             ASSERT_TRUE(composer);
             // The comment screen takes the deal id 310 and the line's sub_name as title.
             EXPECT_EQ(composer->myId(), "310");
             EXPECT_EQ(composer->myTypeStr(), "deal");
             EXPECT_EQ(composer->titleStr(), "商品31");
         }},
        {"refund of coupons", [&] { list->olRefund("1", "2"); },
         [](const std::shared_ptr<ViewController>& top) {
             auto refund = std::dynamic_pointer_cast<RefundController>(top);
             ASSERT_TRUE(refund);
             EXPECT_EQ(refund->item_id(), "32");
             EXPECT_EQ(refund->goodsType(), 1);
         }},
        {"refund of goods", [&] { list->olRefund("1", "3"); },
         [](const std::shared_ptr<ViewController>& top) {
             auto refund = std::dynamic_pointer_cast<RefundController>(top);
             ASSERT_TRUE(refund);
             EXPECT_EQ(refund->goodsType(), 0);
         }},
        {"not received", [&] { list->olNoTakeDelivery("1", "3"); },
         [](const std::shared_ptr<ViewController>& top) {
             auto complaint = std::dynamic_pointer_cast<NoTakeDeliveryController>(top);
             ASSERT_TRUE(complaint);
             EXPECT_EQ(complaint->item_id(), "33");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        c.check(nav->topViewController());
        // Returning to the list can make it reload, so sent is taken again from the server's count
        // after settling.
        nav->popToViewController(list, false);
        settle();
        sent = server.requestCount();
    }
    // Spacer, text rows and reports for places the list does not have do nothing.
    for (int row : {0, 1, 2, 3, 4}) list->myTableView()->tapRow(IndexPath{0, row});
    list->olComment("9", "1");
    list->olRefund("1", "0");
    list->olNoTakeDelivery("1", "x");
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(OrderListTest, ReceiptConfirmationSendsTheAskedLineAndReloads) {
    json lines =
        json::array({lineJson(41, 410, {{"delivery_status", 1}}), lineJson(42, 420, {{"delivery_status", 1}})});
    server.reply("uc_order", "index", page({orderJson(4, lines, 2)}, 1, 1));
    server.reply("uc_order", "verify_delivery", {{"user_login_status", 1}, {"status", 1}, {"info", "已确认收货"}});
    auto list = open<PaymentedOrderListController>();
    auto cell = std::dynamic_pointer_cast<OrderListCell>(list->myTableView()->cellForRowAtIndexPath(IndexPath{0, 2}));
    ASSERT_TRUE(cell);
    cell->takeDeliveryBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(alertTitle(), "确认收货？");
    auto first = AlertView::topAlert();
    list->olTakeDelivery("0", "1");  // a second question meanwhile
    first->tapButton(1);
    answered(++sent);
    const json verify = server.lastRequest().dict();
    EXPECT_EQ(verify.value("act", ""), "verify_delivery");
    EXPECT_EQ(verify.value("item_id", ""), "42");
    EXPECT_EQ(alertMessage(), "已确认收货");
    // The accepted receipt shows its message, then a reload follows within 0.1 s.
    advance(0.1);
    answered(++sent);
    EXPECT_EQ(server.lastRequest().dict().value("act", ""), "index");
}

// Two cancels and a receipt confirmed back to back all reach the server, and every outcome is told: the
// receipt goes beside the first cancel, the second cancel once the first is answered.
TEST_F(OrderListTest, ActionsConfirmedBackToBackEachCompleteAndReport) {
    json lines = json::array({lineJson(41, 410, {{"delivery_status", 1}})});
    json others = json::array({lineJson(51, 510)});
    server.reply("uc_order", "index", page({orderJson(4, lines, 2), orderJson(5, others, 2)}, 1, 1));
    server.on("uc_order", "cancel", [](const json& request, const RecordedRequest&) {
        return json{{"user_login_status", 1}, {"status", 0}, {"info", "订单" + request.value("id", "") + "不能取消"}};
    });
    server.reply("uc_order", "verify_delivery", {{"user_login_status", 1}, {"status", 0}, {"info", "尚未发货"}});
    auto list = open<PaymentedOrderListController>();
    list->delOrder("4");
    list->delOrder("5");
    list->takeDelivery("41");
    // The three actions go out without waiting for each other, so three requests are expected
    // before answered.
    sent += 3;
    answered(sent);
    settle();
    std::vector<std::string> acts, cancelled;
    for (const auto& r : server.requests()) {
        acts.push_back(r.dict().value("act", ""));
        if (acts.back() == "cancel") cancelled.push_back(r.dict().value("id", ""));
    }
    // Only the opening index has a fixed place; the order of the actions after it is not checked,
    // so they are sorted.
    std::sort(acts.begin() + 1, acts.end());
    EXPECT_EQ(acts, (std::vector<std::string>{"index", "cancel", "cancel", "verify_delivery"}));
    // Cancel ids are not sorted: 4 must go out before 5.
    EXPECT_EQ(cancelled, (std::vector<std::string>{"4", "5"}));
    std::vector<std::string> told;
    // Reads and dismisses each top alert, capped at four; sorting drops the order in which they
    // were shown.
    for (int i = 0; i < 4 && AlertView::topAlert(); ++i) {
        told.push_back(AlertView::topAlert()->message().value_or(""));
        AlertView::topAlert()->tapButton(0);
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"尚未发货", "订单4不能取消", "订单5不能取消"}));
    // No progress overlay may be left over once all three are answered.
    auto hud = ProgressHUD::HUDForView(list->view());
    EXPECT_FALSE(hud && hud->isShowing());
}

TEST_F(OrderListTest, TheOverlayOfAnActionOrLookUpGoesWithItsAnswer) {
    server.reply("uc_order", "index", page({orderJson(1, {lineJson(10, 100, {{"delivery_status", 1}})}, 2)}, 1, 1));
    auto list = open<PaymentedOrderListController>();
    const auto overlayShown = [&] {
        auto hud = ProgressHUD::HUDForView(list->view());
        return hud && hud->isShowing();
    };
    struct Case {
        const char* what;
        std::function<void()> serve;
        std::function<void()> ask;
    } cases[] = {
        {"cancel refused",
         [&] {
             server.reply("uc_order", "cancel", {{"user_login_status", 1}, {"status", 0}});
         },
         [&] { list->delOrder("1"); }},
        {"cancel without answer", [&] { server.hostile("uc_order", "cancel", HostileReply::Kind::Html500); },
         [&] { list->delOrder("1"); }},
        {"receipt refused",
         [&] {
             server.reply("uc_order", "verify_delivery", {{"user_login_status", 1}, {"status", 0}});
         },
         [&] { list->takeDelivery("10"); }},
        {"logistics refused",
         [&] {
             server.reply("uc_order", "check_delivery", {{"user_login_status", 1}, {"status", 0}});
         },
         [&] { list->checkLogistics("10"); }},
        {"logistics without answer", [&] { server.hostile("uc_order", "check_delivery", HostileReply::Kind::Html500); },
         [&] { list->checkLogistics("10"); }},
    };
    // Each case checks that the overlay appears with the request, is gone once the reply is
    // handled, whether refused or failed, and that the list stays on top.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.serve();
        c.ask();
        EXPECT_TRUE(overlayShown());
        answered(++sent);
        EXPECT_FALSE(overlayShown()) << "the answer takes the overlay away";
        EXPECT_EQ(nav->topViewController(), list);
        AlertView::dismissAllForTesting();
        // Waits out any reload or delayed step the case may have caused before the next one.
        advance(1);
    }
}

TEST_F(OrderListTest, AMemoryWarningKeepsTheOrdersShown) {
    servePages({pageOf(1, 3, 1, 1)});
    auto list = open<PendingPaymentOrderListController>();
    // The orders must still be held after the warning, and a full reload still builds all three
    // sections.
    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(ids(*list), (std::vector<int>{1, 2, 3}));
    list->myTableView()->reloadData();
    EXPECT_EQ(list->myTableView()->numberOfSections(), 3);
    list->myTableView()->scrollToRowAtIndexPath(IndexPath{2, 2}, TableView::ScrollPosition::Top, false);
    // Section 2 with one goods line puts the order number at row 2, reached by scrolling so the
    // cell exists.
    EXPECT_EQ(text(*list, 2, 2), "订单编号：SN3");
}

TEST_F(OrderListTest, AReloadDueAfterTheScreenWentSendsNothing) {
    servePages({pageOf(1, 1, 1, 1)});
    server.reply("uc_order", "cancel", {{"user_login_status", 1}, {"status", 1}, {"info", "已取消"}});
    auto list = open<PendingPaymentOrderListController>();
    list->delOrder("1");
    // The accepted cancel makes the list plan a page-1 reload a little later.
    answered(++sent);
    nav->popViewControllerAnimated(false);
    // With the list popped and released, the planned reload must send nothing: after a second the
    // count still matches sent.
    list.reset();
    AlertView::dismissAllForTesting();
    advance(1);
    EXPECT_EQ(server.requestCount(), sent);
}

}  // namespace
}  // namespace norvi
