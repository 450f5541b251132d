// The payment page: its faces by pay_status, the query on view, on "刷新" and on a payment app's return (and
// not once the page has gone), the buttons, and the rule that a payment query is never cached or stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "orders/Pay.h"
#include "orders/PayCouponCell.h"
#include "orders/PayFixture.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// True only when the view's direct parent is the page's bottom box, so a view nested deeper or
// taken off the screen reads false; the face checks rely on both answers.
bool inPayBox(const PayController& page, const std::shared_ptr<View>& v) { return v->superview() == page.bottomView(); }
// Compares the view's direct parent with the page's root view; it takes a non-const page because
// `view()` is called on it.
bool onPayPage(PayController& page, const std::shared_ptr<View>& v) { return v->superview() == page.view(); }

// Adds nothing to PayFixture; it gives the TEST_F bodies `openPage`, `server`, `nav` and `root`
// under this suite's name.
class PayControllerTest : public PayFixture {};

TEST_F(PayControllerTest, EachPaymentStateShowsItsFace) {
    // `payButton`, `paidButtons` and `orderNumber` say which views are attached; `checkTitle` is
    // the second paid button's title, `rows` the coupon rows, and the last three the expected y
    // positions and box height.
    struct Case {
        const char* name;
        json reply;
        bool payButton, paidButtons, orderNumber;
        const char* checkTitle;
        int rows;
        double textY, buttonsY, boxHeight;
    };
    // `h` is the measured height of the one-line pay text; the label is laid out `h + 5` high.
    const double h = kPayTextHeight;
    // Worked numbers with h = 19.2: unpaid box 8 + 24.2 + 10 + 35 + 10 = 87.2; paid with coupons
    // puts the buttons at 40 + 24.2 + 25 = 89.2 and the box ends at 89.2 + 30 + 300 = 419.2.
    const Case cases[] = {
        // Unpaid: the text at the top of the box, the pay button under it, no order number.
        {"unpaid", unpaidReply(), true, false, false, "", 0, 8, 0, 8 + h + 5 + 10 + 35 + 10},
        // Paid with coupons: order number, rule, text, both buttons 25 below the text, one row per coupon.
        {"paid with coupons", payReply(1, payWay("Malipay", json::object()), twoCoupons()), false, true, true,
         "查看团购券", 2, 40, 40 + h + 5 + 25, 40 + h + 5 + 25 + 30 + 300},
        // Paid without coupons: "查看订单", no table, the box as built.
        {"paid, no coupons", payReply(1, payWay("Malipay", json::object())), false, true, true, "查看订单", 0, 40,
         40 + h + 5 + 25, 150},
        // Neither paid nor unpaid: the text alone.
        {"other status", payReply(2, payWay("Malipay", json::object())), false, false, false, "", 0, 8, 0,
         8 + h + 5 + 10 + 35 + 10},
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case's name.
        SCOPED_TRACE(c.name);
        auto page = openPage(c.reply);
        // Every case's reply must parse into a pay record before its face can be checked.
        ASSERT_TRUE(page->pay());
        EXPECT_TRUE(onPayPage(*page, page->bottomView()));
        EXPECT_EQ(page->payInfoLabel()->text(), kPayText);
        EXPECT_DOUBLE_EQ(page->payInfoLabel()->frame().origin.y, c.textY);
        EXPECT_NEAR(page->payInfoLabel()->frame().height(), h + 5, 1e-9);
        EXPECT_EQ(inPayBox(*page, page->payBtn()), c.payButton);
        // The pay button's title is set in every face, even when the button is not attached; 12.5
        // from payWay shows with two decimals.
        EXPECT_EQ(page->payBtn()->titleForState(ControlState::Normal), "支付宝(12.50)");
        EXPECT_EQ(inPayBox(*page, page->orderNumLabel()), c.orderNumber);
        EXPECT_EQ(inPayBox(*page, page->orderNumLineView()), c.orderNumber);
        // The order number text is filled in even on faces that leave its label out of the box.
        EXPECT_EQ(page->orderNumLabel()->text(), "订单编号：2016121431");
        EXPECT_EQ(onPayPage(*page, page->goShoppingBtn()), c.paidButtons);
        EXPECT_EQ(onPayPage(*page, page->goCheckOrderBtn()), c.paidButtons);
        // EXPECT_NEAR because the height is a sum of doubles that include 19.2.
        EXPECT_NEAR(page->bottomView()->frame().height(), c.boxHeight, 1e-9);
        if (c.payButton) {
            // The pay button sits 10 below the bottom of the text label: 8 + 24.2 + 10 = 42.2.
            EXPECT_NEAR(page->payBtn()->frame().origin.y, 8 + h + 5 + 10, 1e-9);
            // Under the text in drawing order.
            const auto& subs = page->bottomView()->subviews();
            // A lower index among the subviews is drawn first, so the pay button comes before the
            // label in the list.
            EXPECT_LT(std::find(subs.begin(), subs.end(), page->payBtn()),
                      std::find(subs.begin(), subs.end(), page->payInfoLabel()));
        }
        if (c.paidButtons) {
            // Both paid buttons share one y, `buttonsY`.
            EXPECT_NEAR(page->goShoppingBtn()->frame().origin.y, c.buttonsY, 1e-9);
            EXPECT_NEAR(page->goCheckOrderBtn()->frame().origin.y, c.buttonsY, 1e-9);
            EXPECT_EQ(page->goCheckOrderBtn()->titleForState(ControlState::Normal), c.checkTitle);
        }
        // The coupon table is attached only when the reply carries coupons.
        EXPECT_EQ(onPayPage(*page, page->myTableView()), c.rows > 0);
        if (c.rows > 0) {
            auto& table = *page->myTableView();
            // The table starts 10 below the 30-high buttons: 89.2 + 30 + 10 = 129.2 in the coupon
            // case.
            EXPECT_NEAR(table.frame().origin.y, c.buttonsY + 30 + 10, 1e-9);
            ASSERT_EQ(table.numberOfRowsInSection(0), c.rows);
            // Row 1 of section 0 is the second coupon; each row is 150 high.
            EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath{0, 1}).height(), 150);
            auto cell = std::dynamic_pointer_cast<PayCouponCell>(table.cellForRowAtIndexPath(IndexPath{0, 1}));
            ASSERT_TRUE(cell);
            // "8813" is the second entry of twoCoupons, so the row index maps straight onto the
            // reply's coupon order.
            EXPECT_EQ(cell->passwordLabel()->text(), "密码：8813");
            EXPECT_EQ(cell->titleLabel()->text(), "验证码:");
        }
    }
}

TEST_F(PayControllerTest, BeforeTheFirstReplyThePageShowsNothingAndPayDoesNothing) {
    // The page is never pushed, so no query reply reaches it before the checks.
    auto page = std::make_shared<PayController>();
    page->setOrderId("31");
    page->view();
    page->payAction();
    EXPECT_FALSE(page->pay());
    // The bottom box is attached only once a reply has been read.
    EXPECT_FALSE(page->bottomView()->superview());
    EXPECT_TRUE(Alipay::shared().orders().empty());
}

TEST_F(PayControllerTest, AmountsAreShownFromTheServersDecimalText) {
    struct Case {
        json money;
        const char* shown;
    };
    // "12.345" shows 12.35 where the double 12.345 would round down to 12.34, and "19999999.99"
    // keeps its cents where a float would hold 20000000; null and non-numeric text show 0.00, and
    // "99999999.995" carries into a ninth digit.
    const Case cases[] = {
        {12.5, "12.50"},  {"12.345", "12.35"}, {"99999999.995", "100000000.00"}, {"0.004", "0.00"}, {7, "7.00"},
        {json(), "0.00"}, {"abc", "0.00"},     {"19999999.99", "19999999.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money.dump());
        json reply = unpaidReply();
        // Only `pay_money` changes; every other field of the unpaid reply stays.
        reply["payment_code"]["pay_money"] = c.money;
        auto page = openPage(reply);
        EXPECT_EQ(page->payBtn()->titleForState(ControlState::Normal), std::string("支付宝(") + c.shown + ")");
    }
}

TEST_F(PayControllerTest, APaymentAppsReturnAsksAgainAndTheUnpaidFaceTurnsPaid) {
    auto page = openPage(unpaidReply());
    ASSERT_TRUE(inPayBox(*page, page->payBtn()));
    // The query carries the id set on the page, "31".
    EXPECT_EQ(server.lastRequest().dict().value("id", ""), "31");

    // Posts check_order_status, the notification a returning payment app sends, and waits for the
    // paid reply.
    paymentAppReturns(payReply(1, payWay("Malipay", json::object()), twoCoupons()));
    EXPECT_EQ(page->pay()->pay_status(), 1);
    // The pay button is taken off every parent, not just hidden.
    EXPECT_FALSE(page->payBtn()->superview());
    EXPECT_TRUE(onPayPage(*page, page->goShoppingBtn()));
    // The text stays where the unpaid face put it; the buttons go 25 points below it.
    EXPECT_DOUBLE_EQ(page->payInfoLabel()->frame().origin.y, 8);
    // The buttons land at 8 + 19.2 + 5 + 25 = 57.2, not at the 89.2 of a page opened already paid.
    EXPECT_NEAR(page->goShoppingBtn()->frame().origin.y, 8 + kPayTextHeight + 5 + 25, 1e-9);
    EXPECT_EQ(page->goCheckOrderBtn()->titleForState(ControlState::Normal), "查看团购券");
    // The order number is not added when an unpaid page turns paid.
    EXPECT_FALSE(inPayBox(*page, page->orderNumLabel()));
}

TEST_F(PayControllerTest, APaymentAppsReturnAfterThePageHasGoneAsksNothing) {
    auto page = openPage(unpaidReply());
    // Covered by another screen, the page still asks, and the reply updates it beneath.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    paymentAppReturns(payReply(1, payWay("Malipay", json::object())));
    EXPECT_EQ(page->pay()->pay_status(), 1);

    // Off the stack but still held by `page`, the page must no longer ask.
    nav->popToRootViewControllerAnimated(false);
    const std::size_t before = server.requestCount();
    NotificationCenter::defaultCenter().postNotification("check_order_status");
    // Runs pending work so that any query the notification started would have reached the server.
    settle();
    EXPECT_EQ(server.requestCount(), before);

    // The weak pointer proves the page is destroyed, so its observation did not keep it alive; a
    // post after that must neither ask nor crash.
    std::weak_ptr<PayController> weak = page;
    page.reset();
    EXPECT_TRUE(weak.expired());
    NotificationCenter::defaultCenter().postNotification("check_order_status");
    settle();
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(PayControllerTest, RefreshAndEachAppearanceAskAgainUnderOneOverlay) {
    auto page = openPage(unpaidReply());
    EXPECT_EQ(server.requestCount(), 1u);
    // "刷新" is the custom view of the right bar item, so the cast must yield a Button.
    auto refresh = std::dynamic_pointer_cast<Button>(page->navigationItem().rightBarButtonItem()->customView());
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->titleForState(ControlState::Normal), "刷新");
    refresh->sendActions(ControlEvent::TouchUpInside);
    // Two taps in a row still leave a single progress overlay on the page.
    refresh->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(findAll<ProgressHUD>(page->view()).size(), 1u);
    settle();
    // The overlay is removed once the reply has been handled.
    EXPECT_FALSE(ProgressHUD::HUDForView(page->view()));

    const std::size_t before = server.requestCount();
    nav->pushViewController(std::make_shared<ViewController>(), false);
    // Pushing and popping a screen makes the page appear again, which asks exactly once more.
    nav->popViewControllerAnimated(false);
    answered(before + 1);
    EXPECT_EQ(server.requestCount(), before + 1);
}

TEST_F(PayControllerTest, PaymentQueriesAreNeverStoredAndAFailureReplaysNothing) {
    auto page = openPage(unpaidReply("Malipay", {{"order_spec", "A"}, {"sign", "B"}}));
    // `value_or(-1)` turns a failed count into -1, so only an empty `data_cached` table passes.
    EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from data_cached").value_or(-1), 0);

    // The server now fails: the page stays as it was, says nothing, and nothing old stands in for a reply.
    server.hostile("payment", "done", HostileReply::Kind::Html500);
    const std::size_t before = server.requestCount();
    // Asks directly, without the notification or a tap.
    page->loadNetData();
    answered(before + 1);
    EXPECT_FALSE(ProgressHUD::HUDForView(page->view()));
    // A failed payment query puts up no alert.
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from data_cached").value_or(-1), 0);
    EXPECT_TRUE(Alipay::shared().orders().empty());
    // The unpaid face, pay button included, stays as the first reply left it.
    EXPECT_TRUE(inPayBox(*page, page->payBtn()));
}

// A refused query pushes the sign-in screen over the page and tells the server's words. With a user still
// stored (the server ended the session) the sign-in screen stays up over the page, and the user is kept.
TEST_F(PayControllerTest, ASignedOutReplyPushesTheSignInScreenOverThePage) {
    // Runs once with no stored user and once with one, so `is_login` can be checked both ways.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a user stored" : "nobody stored");
        // Clears the alert left by the previous round before counting alerts again.
        AlertView::dismissAllForTesting();
        if (stored)
            signIn();
        else
            app().setUserInfo("", "", "", "", "", "");
        // Status 0 is the refusal; `info` carries the words the alert must show.
        auto page = openPage({{"status", 0}, {"info", "登录已过期"}});
        // Gives the sign-in screen time to be pushed.
        advance(1);
        auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isShowBack());
        // The stack is root, payment page, sign-in screen; the page is not replaced.
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        EXPECT_EQ(nav->viewControllers()[1], page);
        // A refused reply leaves the page without a pay record.
        EXPECT_FALSE(page->pay());
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "登录已过期");
        // The user is kept when one was stored and stays signed out when none was.
        EXPECT_EQ(app().is_login(), stored);
        // Back from the sign-in screen, the page asks again.
        const std::size_t before = server.requestCount();
        nav->popViewControllerAnimated(false);
        // Popping the sign-in screen shows the page again, which asks once more.
        answered(before + 1);
        EXPECT_EQ(nav->viewControllers()[1], page);
        // Returns to the root so the next round starts from a bare stack.
        nav->popToRootViewControllerAnimated(false);
    }
}

TEST_F(PayControllerTest, ButtonsAndBackLeaveForTheStacksRoot) {
    struct Case {
        const char* tap;  // a paid-face button's title, or "" for the left navigation button
        bool selectsAccountTab;
    };
    // The paid-face buttons, then the left navigation button; only the coupon button selects a
    // tab.
    for (const Case& c : {Case{"继续购物", false}, Case{"查看团购券", true}, Case{"", false}}) {
        SCOPED_TRACE(c.tap);
        std::vector<std::string> selected;
        // The observer records each `selectedIndex` notification's object; the coupon button must
        // post exactly "3".
        auto token = NotificationCenter::defaultCenter().addObserver(
            this, "selectedIndex", [&](const Notification& n) { selected.push_back(n.object.value_or("")); });
        auto page = openPage(payReply(1, payWay("Malipay", json::object()), twoCoupons()));
        nav->pushViewController(std::make_shared<ViewController>(), false);  // a page above, popped first
        nav->popViewControllerAnimated(false);
        settle();
        // The system back button is hidden, so the left item is the only way back.
        EXPECT_TRUE(page->navigationItem().hidesBackButton());
        if (*c.tap) {
            // Finds and taps the button with that title on the page.
            ASSERT_TRUE(tapButton(page->view(), c.tap));
        } else {
            auto left = page->navigationItem().leftBarButtonItem();
            ASSERT_TRUE(left);
            std::dynamic_pointer_cast<Button>(left->customView())->sendActions(ControlEvent::TouchUpInside);
        }
        // Every way out pops straight to the root, not just one level.
        EXPECT_EQ(nav->topViewController(), root);
        EXPECT_EQ(selected, c.selectsAccountTab ? std::vector<std::string>{"3"} : std::vector<std::string>{});
        // The lambda captures this round's `selected` by reference, so it is removed before that
        // vector goes out of scope.
        NotificationCenter::defaultCenter().removeObserver(token);
    }
}

TEST_F(PayControllerTest, InsideTheAffiliateCentreThePageHidesItsTabBarWhileShown) {
    // The reply is queued by hand because the page is pushed onto a stack openPage does not build.
    server.reply("payment", "done", unpaidReply());
    auto tabNav = NavigationController::withRoot(std::make_shared<ViewController>());
    auto deck = std::make_shared<SwitchdeckController>();
    deck->setViewControllers({tabNav});
    show(deck);
    auto page = std::make_shared<PayController>();
    tabNav->pushViewController(page, false);
    // Pushing the page hides the deck's tab bar, animated.
    EXPECT_TRUE(deck->isTabBarHidden());
    EXPECT_TRUE(deck->lastTabBarChangeAnimated());
    // Waits for the page's first query to be answered.
    answered(1);
    tabNav->popViewControllerAnimated(false);
    // Popping the page shows the tab bar again.
    EXPECT_FALSE(deck->isTabBarHidden());
}

}  // namespace
}  // namespace norvi
