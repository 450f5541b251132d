// The pay button's road: the web payment page when the reply names one, else the way chosen by the exact
// class_name, with the exact values each payment app stand-in is handed; and the way records themselves.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/Aliapp.h"
#include "orders/Mwxpay.h"
#include "orders/Pay.h"
#include "orders/PayFixture.h"
#include "orders/PayOrderWebViewController.h"
#include "orders/UPpay.h"
#include "orders/Walipay.h"
#include "orders/Wtenpay.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "support/ReplyGate.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Builds the WxApp config; the `ios` values are added only when one is given.
json wxConfig(const json& ios) {
    json config = {{"subject", "订单"}, {"total_fee", 12.5}, {"key", "k"}, {"secret", "s"}, {"packagevalue", "pv"}};
    if (!ios.is_null()) config["ios"] = ios;
    return config;
}

class PayRoadsTest : public PayFixture {
protected:
    // Opens the page, waits for its reply, then taps pay once.
    std::shared_ptr<PayController> openAndPay(const json& reply) {
        auto page = openPage(reply);
        page->payBtn()->sendActions(ControlEvent::TouchUpInside);
        return page;
    }
    static bool nothingHandedOff() {
        return Alipay::shared().orders().empty() && WeChat::shared().payRequests().empty() &&
               UnionPay::shared().payments().empty();
    }
};

TEST_F(PayRoadsTest, AlipayGetsTheServersOrderTextSignedAsRsaWithTheClientsScheme) {
    // The server's `sign_type` MD5 must not survive: the order string ends with sign_type "RSA".
    auto page = openAndPay(unpaidReply(
        "Malipay",
        {{"order_spec", "partner=\"2088\"&out_trade_no=\"SN31\""}, {"sign", "c2ln+/="}, {"sign_type", "MD5"}}));
    ASSERT_EQ(Alipay::shared().orders().size(), 1u);
    // `sign` is appended as given, with its + / = characters kept.
    EXPECT_EQ(Alipay::shared().orders()[0].orderString,
              "partner=\"2088\"&out_trade_no=\"SN31\"&sign=\"c2ln+/=\"&sign_type=\"RSA\"");
    EXPECT_EQ(Alipay::shared().orders()[0].scheme, "norvi");  // the client's settings, not the server's
    EXPECT_TRUE(WeChat::shared().payRequests().empty());
}

TEST_F(PayRoadsTest, AlipaysCallbackWritesOnlyTheResultStatusToTheConsole) {
    std::vector<std::string> lines;
    // Collects every logged line so the callback's output can be counted and searched.
    setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    openAndPay(unpaidReply("Malipay", {{"order_spec", "A"}, {"sign", "B"}}));
    const std::string secretPart = "partner=\"2088\"&out_trade_no=\"SN31\"&sign=\"c2lnbmVk\"";
    // Simulates Alipay's callback for the pending order: status 9000, a result text and a memo.
    ASSERT_TRUE(Alipay::shared().finishOrder({9000, secretPart, "支付成功"}));
    setLogSinkForTesting(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "reslut = {resultStatus = 9000}");
    // The signed result text never reaches the log.
    EXPECT_EQ(lines[0].find("c2lnbmVk"), std::string::npos);
}

TEST_F(PayRoadsTest, WeChatGetsThePayRequestFromTheIosValues) {
    struct Case {
        const char* name;
        json ios;
        std::uint32_t timeStamp;
    };
    // Every WeChat value as the server sends it under `ios`, the timestamp as decimal text.
    const json full = {{"appid", "wx1234"},   {"noncestr", "n0nce"}, {"package", "Sign=WXPay"},
                       {"partnerid", "1900"}, {"prepayid", "wx201"}, {"timestamp", "1481745600"},
                       {"sign", "ABCDEF"}};
    json emptyStamp = full;
    emptyStamp["timestamp"] = "";
    json oddStamp = full;
    oddStamp["timestamp"] = "12ab";
    // An empty timestamp reads as 0, "12ab" keeps its leading digits as 12, and a missing or
    // non-object `ios` leaves every value empty.
    const Case cases[] = {{"ten digits", full, 1481745600u},
                          {"empty stamp", emptyStamp, 0u},
                          {"leading digits", oddStamp, 12u},
                          {"no ios object", json(), 0u},
                          {"ios not an object", json("x"), 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeChat::shared().resetForTesting();
        // wxConfig is given only an object; the string case is put in by hand on the next line, so
        // "no ios object" has no `ios` key at all.
        json config = wxConfig(c.ios.is_object() ? c.ios : json());
        if (c.ios.is_string()) config["ios"] = c.ios;
        openAndPay(unpaidReply("WxApp", config));
        ASSERT_EQ(WeChat::shared().payRequests().size(), 1u);
        const WeChatPayRequest& r = WeChat::shared().payRequests()[0];
        // Only an object `ios` fills the request; otherwise every text field is empty.
        const bool values = c.ios.is_object();
        EXPECT_EQ(r.openId, values ? "wx1234" : "");
        EXPECT_EQ(r.partnerId, values ? "1900" : "");
        EXPECT_EQ(r.prepayId, values ? "wx201" : "");
        EXPECT_EQ(r.nonceStr, values ? "n0nce" : "");
        EXPECT_EQ(r.package, values ? "Sign=WXPay" : "");
        EXPECT_EQ(r.sign, values ? "ABCDEF" : "");
        // 1481745600 is below 2^32, so it fits the 32-bit field unchanged.
        EXPECT_EQ(r.timeStamp, c.timeStamp);
        EXPECT_TRUE(Alipay::shared().orders().empty());
    }
}

TEST_F(PayRoadsTest, UnionPayStartsWithItsTransactionNumberAndShowsItsResult) {
    // An empty transaction number starts nothing.
    auto page = openAndPay(unpaidReply("Upacpapp", {{"tn", ""}, {"accessType", 0}}));
    EXPECT_TRUE(nothingHandedOff());

    page = openAndPay(unpaidReply("Upacpapp", {{"tn", "201612141955001"}, {"merId", "777"}}));
    ASSERT_EQ(UnionPay::shared().payments().size(), 1u);
    const auto& payment = UnionPay::shared().payments()[0];
    // The transaction number is passed on as given and the mode is "00".
    EXPECT_EQ(payment.tn, "201612141955001");
    EXPECT_EQ(payment.mode, "00");
    // Both the presenting page and the delegate are held weakly and point to the payment page.
    EXPECT_EQ(payment.presenting.lock(), page);
    EXPECT_EQ(std::dynamic_pointer_cast<PayController>(payment.delegate.lock()), page);

    ASSERT_TRUE(UnionPay::shared().finishPay("success"));
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    auto alert = AlertView::topAlert();
    EXPECT_EQ(alert->title(), "温馨提示");
    EXPECT_EQ(alert->message(), "支付结果：success");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    // A second result replaces the first alert.
    page->unionPayResult("fail");
    // Still one alert: the new result replaced the old one rather than stacking.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::topAlert()->message(), "支付结果：fail");
}

TEST_F(PayRoadsTest, WhileThePageAsksAgainThePayButtonHandsNothingOver) {
    auto page = openPage(unpaidReply("Malipay", {{"order_spec", "A"}, {"sign", "B"}}));
    // The server now never answers, so the next query stays out.
    server.hostile("payment", "done", HostileReply::Kind::Hang);
    const std::size_t before = server.requestCount();
    NotificationCenter::defaultCenter().postNotification("check_order_status");  // back from the Alipay app
    // Makes sure the query is outstanding before the tap.
    ASSERT_TRUE(server.waitForRequests(before + 1));
    // A tap while a query is out hands nothing over.
    page->payBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(nothingHandedOff());
    nav->popToRootViewControllerAnimated(false);  // leaving ends the query
}

// Asked again while a query is still out (the payment app returned twice, or "刷新"): the newer query takes its
// place, so the state shown is the one asked last, never an answer that may predate the payment.
TEST_F(PayRoadsTest, AQueryAskedAgainTakesThePlaceOfOneStillOut) {
    auto page = openPage(unpaidReply());
    // The gate holds the first query's unpaid answer until `open` is called.
    ReplyGate gate;
    auto held = gate.hold(unpaidReply());
    auto queries = std::make_shared<std::atomic<int>>(0);
    // The first query gets the held unpaid answer and every later one is answered paid; the count
    // lives in a shared_ptr so the stored handler owns it.
    server.on("payment", "done", [held, queries](const json& request, const RecordedRequest& recorded) {
        return ++*queries == 1 ? held(request, recorded) : payReply(1, payWay("Malipay", json::object()));
    });
    const std::size_t before = server.requestCount();
    NotificationCenter::defaultCenter().postNotification("check_order_status");
    // Waits until the first query is held at the gate.
    ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
    NotificationCenter::defaultCenter().postNotification("check_order_status");
    // The second query, sent while the first is held, must be answered and shown as paid.
    ASSERT_TRUE(runUntil([&] { return page->pay() && page->pay()->pay_status() == 1; }));
    // Releasing the older unpaid answer must leave the paid state in place.
    gate.open();
    settle();
    EXPECT_EQ(page->pay()->pay_status(), 1) << "the older answer was taken";
    // Both queries reached the server; the first was dropped, not cancelled before sending.
    EXPECT_EQ(server.requestCount(), before + 2);
}

// Two taps hand the order to the payment app once; after the app's return (or its report) a tap hands it
// over again.
TEST_F(PayRoadsTest, OneHandOverPerTapUntilThePaymentAppReturns) {
    struct Case {
        const char* way;
        std::function<std::size_t()> handedOver;
        std::function<void()> returns;
    } cases[] = {
        {"Malipay", [] { return Alipay::shared().orders().size(); },
         [this] {
             // For Alipay and WeChat the app's return is the check_order_status notification;
             // UnionPay instead reports through finishPay.
             paymentAppReturns(unpaidReply("Malipay", {{"order_spec", "A"}, {"sign", "B"}}));
         }},
        {"WxApp", [] { return WeChat::shared().payRequests().size(); },
         [this] { paymentAppReturns(unpaidReply("WxApp", wxConfig(json()))); }},
        {"Upacpapp", [] { return UnionPay::shared().payments().size(); },
         [] { ASSERT_TRUE(UnionPay::shared().finishPay("fail")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        Alipay::shared().resetForTesting();
        WeChat::shared().resetForTesting();
        UnionPay::shared().resetForTesting();
        // WxApp needs the WeChat config; the other two share a config that carries both Alipay's
        // order text and UnionPay's `tn`.
        auto page = openPage(unpaidReply(c.way, std::string(c.way) == "WxApp"
                                                    ? wxConfig(json())
                                                    : json{{"order_spec", "A"}, {"sign", "B"}, {"tn", "7"}}));
        page->payBtn()->sendActions(ControlEvent::TouchUpInside);
        page->payBtn()->sendActions(ControlEvent::TouchUpInside);
        // The second tap, before any return, hands nothing over.
        EXPECT_EQ(c.handedOver(), 1u);
        c.returns();
        // The UnionPay result alert is dismissed so the third tap reaches the page.
        AlertView::dismissAllForTesting();
        page->payBtn()->sendActions(ControlEvent::TouchUpInside);
        EXPECT_EQ(c.handedOver(), 2u);
    }
}

TEST_F(PayRoadsTest, WaysPaidNowhereAndNamesThatDifferInCaseStartNothing) {
    // Lowercase and other-case spellings, older way names and an empty name all start nothing,
    // since the match is exact.
    for (const char* way : {"aliapp", "walipay", "wtenpay", "malipay", "wxapp", "UPACPAPP", "Alipay", ""}) {
        SCOPED_TRACE(way);
        auto page = openAndPay(unpaidReply(way, {{"order_spec", "A"}, {"sign", "B"}, {"tn", "1"}}));
        EXPECT_TRUE(nothingHandedOff());
        // No way starts and no screen is pushed.
        EXPECT_EQ(nav->topViewController(), page);
    }
}

TEST_F(PayRoadsTest, AWebPaymentAddressWinsOverEveryWay) {
    for (const char* way : {"Malipay", "WxApp", "Upacpapp", "other"}) {
        SCOPED_TRACE(way);
        const std::string address = "http://pay.test/pay.php?id=31";
        // The same config carries every way's values, so only the web address can decide the road.
        openAndPay(unpaidReply(way, {{"order_spec", "A"}, {"sign", "B"}, {"tn", "1"}}, address));
        auto web = std::dynamic_pointer_cast<PayOrderWebViewController>(nav->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->url(), address);
        // The web page is built from the nib of its class's name.
        EXPECT_EQ(web->nibName(), "PayOrderWebViewController");
        EXPECT_TRUE(nothingHandedOff());
    }
}

TEST(PayRecordsTest, TheReplyIsReadIntoTheWayRecordItsClassNameNames) {
    struct Case {
        const char* className;
        bool aliapp, mwxpay, walipay, wtenpay, uPpay;
    };
    // One config holds every key a way record could read, so each case shows which record took it.
    const json config = {{"order_spec", "A"}, {"sign", "B"},       {"total_fee", "12.5"}, {"key", "secret-key"},
                         {"tn", "77"},        {"accessType", "3"}, {"seller", "s@x"},     {"ios", {{"appid", "wx1"}}}};
    // "aliapp", "walipay" and "wtenpay" still fill a record even though the pay button starts
    // nothing for them; "MALIPAY" fills none.
    const Case cases[] = {{"Malipay", true, false, false, false, false}, {"aliapp", true, false, false, false, false},
                          {"WxApp", false, true, false, false, false},   {"walipay", false, false, true, false, false},
                          {"wtenpay", false, false, false, true, false}, {"Upacpapp", false, false, false, false, true},
                          {"MALIPAY", false, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Pay pay;
        pay.setJson(payReply(0, payWay(c.className, config)));
        EXPECT_EQ(static_cast<bool>(pay.aliapp()), c.aliapp);
        EXPECT_EQ(static_cast<bool>(pay.mwxpay()), c.mwxpay);
        EXPECT_EQ(static_cast<bool>(pay.walipay()), c.walipay);
        EXPECT_EQ(static_cast<bool>(pay.wtenpay()), c.wtenpay);
        EXPECT_EQ(static_cast<bool>(pay.uPpay()), c.uPpay);
        if (c.aliapp) {
            EXPECT_EQ(pay.aliapp()->order_spec(), "A");
            // The text "12.5" is read as the number 12.5.
            EXPECT_EQ(pay.aliapp()->total_fee(), 12.5f);
        }
        if (c.mwxpay) {
            EXPECT_EQ(pay.mwxpay()->appid(), "wx1");
        }
        if (c.walipay) {
            EXPECT_EQ(pay.walipay()->seller(), "s@x");
        }
        if (c.wtenpay) {
            EXPECT_EQ(pay.wtenpay()->rsa_private(), "secret-key");  // kept from `key`
        }
        if (c.uPpay) {
            EXPECT_EQ(pay.uPpay()->tn(), "77");
            // The text "3" is read as the integer 3.
            EXPECT_EQ(pay.uPpay()->accessType(), 3);
        }
    }
}

TEST(PayRecordsTest, BrokenRepliesReadAsEmpty) {
    struct Case {
        const char* name;
        json reply;
    };
    const Case cases[] = {
        {"payment_code missing", {{"status", 1}, {"pay_status", 0}}},
        {"payment_code not an object", {{"status", 1}, {"payment_code", "Malipay"}, {"couponlist", "x"}}},
        {"nulls", {{"payment_code", nullptr}, {"couponlist", nullptr}, {"order_sn", nullptr}}},
        {"not a dictionary", json::array({1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pay pay;
        pay.setJson(c.reply);
        EXPECT_EQ(pay.pay_info(), "");
        EXPECT_EQ(pay.payment_name(), "");
        EXPECT_EQ(pay.pay_code(), "");
        EXPECT_EQ(pay.pay_action(), "");
        EXPECT_EQ(pay.pay_money(), 0.0f);
        EXPECT_EQ(pay.order_sn(), "");
        EXPECT_TRUE(pay.couponArray().empty());
        // No way record is made from a broken reply.
        EXPECT_FALSE(pay.aliapp() || pay.mwxpay() || pay.walipay() || pay.wtenpay() || pay.uPpay());
    }
    // Coupon entries that are not dictionaries are skipped.
    Pay pay;
    // The number 1 and the string "x" are dropped; only the dictionary coupon is kept.
    pay.setJson(payReply(1, payWay("Malipay", json::object()), json::array({1, {{"password", "p"}}, "x"})));
    ASSERT_EQ(pay.couponArray().size(), 1u);
    EXPECT_EQ(pay.couponArray()[0].password(), "p");
}

}  // namespace
}  // namespace norvi
