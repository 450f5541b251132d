// Submitting checkout while an order is already on its way: the navigation bar's "结算" stays usable under
// the overlay, and a second tap must not create a second order on the server.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "orders/ConfirmOrderController.h"
#include "orders/PayController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"
#include "ConfirmOrderSupport.h"

namespace norvi {
namespace {

using namespace checkout_test;
using COS = ConfirmOrderScreen;

json submitCheck() {
    json reply = checkoutCommon();
    reply["cart_list_group"] = {
        {"3", {{"supplier", "一号店"}, {"goods_list", json::array({cartLine(1, "苹果", 2, 12.5, 25)})}}}};
    return reply;
}

class ConfirmOrderSubmitTest : public ScreenFixture {
protected:
    void TearDown() override {
        release = true;
        ActionSheet::dismissAllForTesting();
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    std::atomic<bool> release{false};
};

TEST_F(ConfirmOrderSubmitTest, ASecondSubmitWhileTheOrderIsOnItsWaySendsNothing) {
    server.reply("cart", "check", submitCheck());
    server.reply("cart", "count_buy_total", totalsReply(0));
    server.reply("payment", "done", {{"status", 1}, {"pay_status", 0}});
    // The order is held at the server until the test lets it go, so the second tap comes while it is open.
    server.on("cart", "done", [this](const json&, const RecordedRequest&) {
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return json{{"status", 1}, {"order_id", 77}};
    });
    auto screen = std::make_shared<ConfirmOrderController>();
    show(std::make_shared<ViewController>());
    nav->pushViewController(screen, false);
    answered(1);
    advance(0.1);
    answered(2);
    // A delivery way, so that the checks let the order go (nothing is left to pay).
    screen->myTableView()->tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
    ActionSheet::visibleSheets().back()->tapButton(0);
    answered(3);

    screen->doneAction();
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 4; }));
    screen->doneAction();  // the bar's "结算" again, before the server has answered
    release = true;
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<PayController>(nav->topViewController()) != nullptr; }));
    settle();  // the payment page's own query too
    std::size_t orders = 0;
    for (const auto& r : server.requests()) orders += r.ctl == "cart" && r.act == "done";
    EXPECT_EQ(orders, 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PayController>(nav->topViewController())->orderId(), "77");
}

}  // namespace
}  // namespace norvi
