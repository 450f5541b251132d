// Checkout's account balance as the server wrote it, and a submit while an order is already on its way: the
// navigation bar's "结算" stays usable under the overlay, and a second tap must not create a second order.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "ConfirmOrderSupport.h"
#include "orders/ConfirmOrderController.h"
#include "orders/PayController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using namespace checkout_test;
using COS = ConfirmOrderScreen;

class CheckoutBalanceAndSubmitTest : public ScreenFixture {
protected:
    void TearDown() override {
        release = true;
        ActionSheet::dismissAllForTesting();
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    // Checkout over a root screen, after its check and the totals that follow it.
    std::shared_ptr<ConfirmOrderController> open(const json& check, const json& totals) {
        server.reply("cart", "check", check);
        server.reply("cart", "count_buy_total", totals);
        auto screen = std::make_shared<ConfirmOrderController>();
        show(std::make_shared<ViewController>());
        const std::size_t before = server.requestCount();
        nav->pushViewController(screen, false);
        answered(before + 1);
        advance(0.1);
        answered(before + 2);
        return screen;
    }
    std::atomic<bool> release{false};
};

// The balance keeps every cent the server sent: a float would show 131072.07 as 131072.06.
TEST_F(CheckoutBalanceAndSubmitTest, TheBalanceRowShowsTheServersAmount) {
    struct Case {
        json money;
        const char* shown;
    } cases[] = {
        {20.5, "20.50"}, {131072.07, "131072.07"}, {"16777217.01", "16777217.01"}, {"88.005", "88.01"},
        {7, "7.00"},     {json(), "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money.dump());
        json check = oneGroupCheck();
        check["account_money"] = c.money;
        auto screen = open(check, totalsReply(10));
        auto balance = cellAt(*screen->myTableView(), fixedSection(1, COS::kBalance), 0);
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->textLabel()->text(), std::string("账户余额：") + c.shown + "元，使用余额支付");
        settle();
    }
}

// Replies of the wrong shape read as empty: the screen stays up and shows what it can.
TEST_F(CheckoutBalanceAndSubmitTest, BrokenRepliesShowWhatTheyCan) {
    struct Case {
        const char* name;
        json check;
        json totals;
        int goodsRows;  // of the one group
    } cases[] = {
        {"a group that is no object",
         [] {
             json c = oneGroupCheck();
             c["cart_list_group"]["4"] = "x";
             return c;
         }(),
         totalsReply(10), 1},
        {"lines that are no list",
         [] {
             json c = oneGroupCheck();
             c["cart_list_group"]["3"]["goods_list"] = 5;
             return c;
         }(),
         totalsReply(10), 0},
        {"ways, address and vouchers of the wrong kind",
         [] {
             json c = oneGroupCheck();
             c["delivery_list"] = {{"id", 1}};
             c["payment_list"] = "支付宝";
             c["consignee_info"] = json::array({1});
             c["voucher_list"] = 3;
             return c;
         }(),
         totalsReply(10), 1},
        {"totals of the wrong kind",
         oneGroupCheck(),
         {{"pay_price", "abc"},
          {"feeinfo", {{"name", "x"}}},
          {"delivery_fee_supplier", "8"},
          {"delivery_info", json::array()}},
         1},
        {"fees as a list and an object entry",
         oneGroupCheck(),
         {{"pay_price", 1},
          {"feeinfo", json::array({"x", 3})},
          {"delivery_fee_supplier", json::array({8, {{"a", 1}}})}},
         1},
        {"totals that are a list", oneGroupCheck(), json::array({1, 2}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.check, c.totals);
        auto& table = *screen->myTableView();
        EXPECT_EQ(table.numberOfRowsInSection(0), c.goodsRows);
        for (int section = 0; section < table.numberOfSections(); ++section)
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) cellAt(table, section, row);
        for (int section = 0; section < table.numberOfSections(); ++section) sectionHeaderTexts(*screen, section);
        EXPECT_EQ(nav->topViewController(), screen);
        settle();
    }
}

TEST_F(CheckoutBalanceAndSubmitTest, ASecondSubmitWhileTheOrderIsOnItsWaySendsNothing) {
    server.reply("payment", "done", {{"status", 1}, {"pay_status", 0}});
    // The order is held at the server until the test lets it go, so the second tap comes while it is open.
    server.on("cart", "done", [this](const json&, const RecordedRequest&) {
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return json{{"status", 1}, {"order_id", 77}};
    });
    auto screen = open(oneGroupCheck(), totalsReply(0));
    // A delivery way, so that the checks let the order go (nothing is left to pay).
    screen->myTableView()->tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
    ActionSheet::visibleSheets().back()->tapButton(0);
    answered(3);

    screen->doneAction();
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 4; }));
    screen->doneAction();  // the bar's "结算" again, before the server has answered
    release = true;
    ASSERT_TRUE(
        runUntil([&] { return std::dynamic_pointer_cast<PayController>(nav->topViewController()) != nullptr; }));
    settle();  // the payment page's own query too
    std::size_t orders = 0;
    for (const auto& r : server.requests()) orders += r.ctl == "cart" && r.act == "done";
    EXPECT_EQ(orders, 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PayController>(nav->topViewController())->orderId(), "77");
}

}  // namespace
}  // namespace norvi
