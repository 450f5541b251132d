// The unpaid-order checkout against the test server, where it differs from checkout: the order's id in every
// request, one goods section without heads, the typed voucher and its checks, the totals half a second after a
// load, no overlay on the load, and the keys of the submit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConfirmOrderSupport.h"
#include "account/LoginController.h"
#include "deals/GoodsDetailController.h"
#include "orders/OrderDetailController.h"
#include "orders/PayController.h"
#include "orders/ShopCart.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using namespace checkout_test;
using COS = ConfirmOrderScreen;

// Two goods lines keyed "21" and "22" are added to the shared checkout reply, so the order's goods
// section has two rows.
json orderReply() {
    json reply = checkoutCommon();
    reply["cart_list"] = {{"21", cartLine(21, "苹果", 2, 12.5, 25)}, {"22", cartLine(22, "香蕉", 1, 8, 8)}};
    return reply;
}

// The choice keys of a request, and its id keys.
json choiceKeys(const json& sent) {
    // Only keys that are present are copied, so comparing with an expected object also proves
    // which keys are absent. For example, the submit must carry "order_id" but no "id", and totals
    // without a voucher carry no "ecvsn".
    json keys = json::object();
    for (const char* key :
         {"id", "order_id", "delivery_id", "ecvsn", "ecvpassword", "payment", "all_account_money", "content"})
        if (sent.contains(key)) keys[key] = sent[key];
    return keys;
}

// The server, navigation, show, advance, settle and answered helpers come from ScreenFixture,
// which this fixture builds on.
class OrderDetailTest : public ScreenFixture {
protected:
    void TearDown() override {
        // Alerts are dismissed before the base teardown, so an alert left open by a failing case
        // does not reach the next test.
        AlertView::dismissAllForTesting();
        ScreenFixture::TearDown();
    }
    void nextCase() {
        // This lets one test open the screen several times. It dismisses alerts, lets pending work
        // finish, and clears the recorded requests so that answered() counts start again from
        // zero.
        AlertView::dismissAllForTesting();
        settle();
        server.clearRequests();
    }
    // Opens the order's checkout; the load answers, the totals follow half a second later.
    std::shared_ptr<OrderDetailController> open(const json& order, bool waitForTotals = true) {
        // Both replies are registered before the push, because the load request is sent as soon as
        // the screen is pushed.
        server.reply("cart", "order", order);
        server.reply("cart", "count_order_total", totalsReply(33));
        auto screen = std::make_shared<OrderDetailController>();
        // Every request this screen sends is expected to carry "88", as "id" for load and totals
        // and as "order_id" for the submit.
        screen->setOrderId("88");
        // A plain root is shown first so the order screen lands above it. Tests can then see
        // whether the order screen was popped or covered.
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        // The load is answered here. With waitForTotals false, the caller can inspect the screen
        // before the delayed totals request goes out.
        answered(1);
        if (waitForTotals) {
            // The totals request leaves half a second after the load, so two requests in all are
            // answered.
            advance(0.5);
            answered(2);
        }
        return screen;
    }
    // Types into the voucher alert and taps a button.
    static void enterVoucher(OrderDetailController& screen, const std::string& serial, const std::string& password,
                             int button) {
        // Tapping the voucher row raises the two-field alert: field 0 takes the serial and field 1
        // the password. Button 1 is the confirm button and button 0 cancels, as the button titles
        // checked below show.
        screen.myTableView()->tapRow(IndexPath(fixedSection(1, COS::kVoucher), 0));
        auto alert = AlertView::topAlert();
        // ASSERT_TRUE in a void helper leaves only this helper, so the calling test goes on after
        // a failure.
        ASSERT_TRUE(alert);
        alert->textFieldAtIndex(0)->setText(serial);
        alert->textFieldAtIndex(1)->setText(password);
        alert->tapButton(button);
    }
};

TEST_F(OrderDetailTest, TheOrderLoadsWithoutOverlayAndItsTotalsFollowHalfASecondLater) {
    auto screen = open(orderReply(), false);
    EXPECT_EQ(screen->navigationItem().title().value_or(""), "提交订单");
    const json load = server.request(0).dict();
    EXPECT_EQ(load.value("act", ""), "order");
    EXPECT_EQ(load.value("id", ""), "88");
    // The overlay is checked after the load has been answered; the load must not have left one
    // showing.
    EXPECT_FALSE(screen->HUD()) << "the load shows no overlay";

    // Thirteen sections: the order's lines in one section without a head.
    ASSERT_EQ(screen->myTableView()->numberOfSections(), 13);
    // There are two rows, one for each line of orderReply.
    EXPECT_EQ(rows(*screen, 0), 2);
    EXPECT_TRUE(sectionHeaderTexts(*screen, 0).empty());
    // This is the coupon label's text before any voucher has been typed.
    EXPECT_EQ(screen->couponView().label->text(), "请选代金券");
    auto voucherRow = cellAt(*screen->myTableView(), fixedSection(1, COS::kVoucher), 0);
    ASSERT_TRUE(voucherRow) << "the voucher row shows with has_ecv though no list exists";
    EXPECT_EQ(voucherRow->textLabel()->text(), "代 金 券：");

    // At 0.4 seconds no totals request has gone out yet; the remaining 0.1 seconds sends it, which
    // pins the delay at 0.5 seconds.
    advance(0.4);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    advance(0.1);
    answered(2);
    const json totals = server.request(1).dict();
    EXPECT_EQ(totals.value("act", ""), "count_order_total");
    // Totals name the order by "id". Delivery, payment and account money are "0" because nothing
    // has been chosen yet, and there are no voucher keys.
    EXPECT_EQ(choiceKeys(totals),
              (json{{"id", "88"}, {"delivery_id", "0"}, {"payment", "0"}, {"all_account_money", "0"}}));
    EXPECT_EQ(screen->feeinfoArray().size(), 2u);

    // A goods row opens that goods' detail.
    screen->myTableView()->tapRow(IndexPath(0, 1));
    // The second row opens a goods detail screen with the goods id set by orderReply's second line
    // and type 0.
    auto detail = std::dynamic_pointer_cast<GoodsDetailController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->goodId().value_or(""), "122");
    EXPECT_EQ(detail->type(), 0);
}

TEST_F(OrderDetailTest, AnOrderWithoutLinesClosesTheScreen) {
    // Each shape leaves no usable line: an empty object, null, no key at all, or entries that are
    // all non-objects.
    for (const char* shape : {"empty", "null", "missing", "no line an object"}) {
        SCOPED_TRACE(shape);
        json order = orderReply();
        if (std::string(shape) == "empty") order["cart_list"] = json::object();
        if (std::string(shape) == "no line an object") order["cart_list"] = {{"21", "x"}, {"22", nullptr}, {"23", 5}};
        if (std::string(shape) == "null") order["cart_list"] = nullptr;
        if (std::string(shape) == "missing") order.erase("cart_list");
        // The test does not wait for totals, because a closed screen must not leave a totals
        // request pending.
        auto screen = open(order, false);
        EXPECT_NE(nav->topViewController(), screen);
        EXPECT_FALSE(screen->isTotalsPending());
        // The next shape starts with no alerts and no recorded requests.
        nextCase();
    }
}

TEST_F(OrderDetailTest, OnlyLinesThatAreObjectsAreListed) {
    json order = orderReply();
    // Entries "30" and "31" are not objects, so they must be dropped. Only lines "21" and "22"
    // remain.
    order["cart_list"]["30"] = "broken";
    order["cart_list"]["31"] = nullptr;
    auto screen = open(order);
    ASSERT_EQ(screen->shopCartArray().size(), 2u);
    EXPECT_EQ(rows(*screen, 0), 2);
    // Each kept line has a non-zero shop_id, so no dropped entry became an empty ShopCart.
    for (const auto& line : screen->shopCartArray()) EXPECT_NE(line->shop_id(), 0);
}

TEST_F(OrderDetailTest, AVoucherNeedsBothFieldsAndIsThenSentWithEveryTotalsAndTheSubmit) {
    auto screen = open(orderReply());
    screen->myTableView()->tapRow(IndexPath(fixedSection(1, COS::kVoucher), 0));
    auto alert = AlertView::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title().value_or(""), "请输入代金券信息");
    EXPECT_FALSE(alert->message().has_value());
    EXPECT_EQ(alert->alertViewStyle(), AlertView::Style::LoginAndPasswordInput);
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
    EXPECT_EQ(alert->textFieldAtIndex(0)->placeholder(), "请输入代金券序列号");
    EXPECT_EQ(alert->textFieldAtIndex(1)->placeholder(), "请输入代金券密码");
    EXPECT_FALSE(alert->textFieldAtIndex(1)->isSecureTextEntry()) << "the voucher's password shows as typed";
    // Cancelling the first alert sends nothing and sets no voucher.
    alert->tapButton(0);

    struct Entry {
        const char* name;
        std::string serial, password;
        int button;
    };
    // An empty password, an empty serial or the cancel button must each leave the voucher unset,
    // send no request and raise no message.
    for (const Entry& e :
         {Entry{"no password", "S1", "", 1}, Entry{"no serial", "", "P1", 1}, Entry{"cancelled", "S1", "P1", 0}}) {
        SCOPED_TRACE(e.name);
        const std::size_t before = server.requestCount();
        enterVoucher(*screen, e.serial, e.password, e.button);
        settle();
        EXPECT_EQ(server.requestCount(), before) << "nothing is sent";
        EXPECT_FALSE(screen->ecvsn().has_value());
        EXPECT_EQ(screen->couponView().label->text(), "请选代金券");
        EXPECT_FALSE(AlertView::topAlert()) << "no message";
    }

    // The count is taken after the rejected entries, so the single request that follows is the
    // totals request carrying the voucher.
    std::size_t before = server.requestCount();
    enterVoucher(*screen, "S1", "P1", 1);
    answered(before + 1);
    // The coupon label shows the serial in place of the prompt.
    EXPECT_EQ(screen->couponView().label->text(), "S1");
    const json withVoucher = {{"id", "88"},          {"delivery_id", "0"}, {"ecvsn", "S1"},
                              {"ecvpassword", "P1"}, {"payment", "0"},     {"all_account_money", "0"}};
    EXPECT_EQ(choiceKeys(server.lastRequest().dict()), withVoucher);

    // Coming back loads the order again; its totals still carry the voucher.
    before = server.requestCount();
    // Pushing a screen and popping back reloads the order. The stored voucher must survive the
    // reload and appear in the delayed totals.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    answered(before + 1);
    advance(0.5);
    answered(before + 2);
    EXPECT_EQ(choiceKeys(server.lastRequest().dict()), withVoucher);

    // The submit: the order's id first as order_id, the choices, then the message; no id.
    auto& table = *screen->myTableView();
    before = server.requestCount();
    // Delivery sheet button 1 gives "delivery_id" "2" in the submit. Each choice sends one totals
    // request, which is why the counts go up by one each time.
    table.tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
    ASSERT_FALSE(ActionSheet::visibleSheets().empty());
    ActionSheet::visibleSheets().back()->tapButton(1);
    answered(before + 1);
    // Payment row 0 gives "payment" "7" in the submit.
    table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 0));
    answered(before + 2);
    // The reply's order_id "77" differs from "88", so the pay screen's id is shown to come from
    // the submit reply and not from the opened order.
    server.reply("cart", "order_done", {{"status", 1}, {"order_id", "77"}});
    server.reply("payment", "done", {{"status", 1}, {"pay_status", 0}});  // the payment page's own query
    screen->messageField()->setText("放门口");
    screen->doneAction();
    // Three requests follow the count: two totals and the submit. The payment page's own query
    // comes after these.
    answered(before + 3);
    const json done = server.request(before + 2).dict();  // the payment page asks after it
    EXPECT_EQ(done.value("act", ""), "order_done");
    EXPECT_EQ(choiceKeys(done), (json{{"order_id", "88"},
                                      {"delivery_id", "2"},
                                      {"ecvsn", "S1"},
                                      {"ecvpassword", "P1"},
                                      {"payment", "7"},
                                      {"all_account_money", "0"},
                                      {"content", "放门口"}}));
    auto pay = std::dynamic_pointer_cast<PayController>(nav->topViewController());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->orderId(), "77");
}

TEST_F(OrderDetailTest, ARefusedSubmitTellsTheServersWordsAndKeepsTheChoices) {
    auto screen = open(orderReply());
    auto& table = *screen->myTableView();
    std::size_t before = server.requestCount();
    table.tapRow(IndexPath(fixedSection(1, COS::kDeliveryWay), 0));
    // Sheet button 0 gives deliveryWayId 1, and payment row 1 gives payWayId 8. Both must still
    // hold after the refusal.
    ActionSheet::visibleSheets().back()->tapButton(0);
    answered(before + 1);
    table.tapRow(IndexPath(fixedSection(1, COS::kPayWays), 1));
    answered(before + 2);
    // With status 0, the reply's "info" text is shown as the alert message, and the screen stays
    // on top.
    server.reply("cart", "order_done", {{"status", 0}, {"info", "代金券无效"}});
    screen->doneAction();
    answered(before + 3);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "代金券无效");
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(screen->deliveryWayId(), 1);
    EXPECT_EQ(screen->payWayId(), 8);
}

TEST_F(OrderDetailTest, ARefusedLoadOpensSignInHalfASecondLater) {
    // A load refused with status 0 lists no lines but still shows the submit section's single row.
    auto screen = open({{"status", 0}}, false);
    EXPECT_TRUE(screen->shopCartArray().empty());
    EXPECT_EQ(rows(*screen, fixedSection(1, COS::kSubmit)), 1);
    // After 0.4 seconds the order screen is still on top; the last 0.1 seconds pushes sign-in,
    // which shows its back control.
    advance(0.4);
    EXPECT_EQ(nav->topViewController(), screen);
    advance(0.1);
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login) << "signed out: the sign-in screen is pushed";
    EXPECT_TRUE(login->isShowBack());
}

}  // namespace
}  // namespace norvi
