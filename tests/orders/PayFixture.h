#pragma once

// The payment page against the test server: replies of the `payment`/`done` query and a stack whose root is
// a plain screen with the page pushed on it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/PayController.h"
#include "platform/services/Alipay.h"
#include "platform/services/UnionPay.h"
#include "platform/services/WeChat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "support/ScreenFixture.h"

namespace norvi {

// One line of text: 11 full-width characters of font 16, 19.2 points high once measured.
inline constexpr const char* kPayText = "请在三十分钟之内完成支付";
inline constexpr double kPayTextHeight = 19.2;

inline nlohmann::json payWay(const std::string& className, const nlohmann::json& config,
                             const std::string& payAction = "") {
    return {{"pay_info", kPayText},    {"payment_name", "支付宝"}, {"pay_money", 12.5},
            {"class_name", className}, {"pay_action", payAction},  {"config", config}};
}

inline nlohmann::json payReply(int payStatus, const nlohmann::json& way,
                               const nlohmann::json& coupons = nlohmann::json::array()) {
    return {{"status", 1},         {"pay_status", payStatus}, {"order_id", 31}, {"order_sn", "2016121431"},
            {"payment_code", way}, {"couponlist", coupons}};
}

inline nlohmann::json unpaidReply(const std::string& className = "Malipay", const nlohmann::json& config = {},
                                  const std::string& payAction = "") {
    return payReply(0, payWay(className, config.is_null() ? nlohmann::json::object() : config, payAction));
}

inline nlohmann::json twoCoupons() {
    return nlohmann::json::array({{{"password", "8812"}, {"qrcode", ""}}, {{"password", "8813"}, {"qrcode", ""}}});
}

class PayFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Alipay::shared().resetForTesting();
        WeChat::shared().resetForTesting();
        UnionPay::shared().resetForTesting();
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        Alipay::shared().resetForTesting();
        WeChat::shared().resetForTesting();
        UnionPay::shared().resetForTesting();
        ScreenFixture::TearDown();
    }

    // Pushes the page for order 31 over a plain root and waits for its first query's reply.
    std::shared_ptr<PayController> openPage(const nlohmann::json& reply) {
        server.reply("payment", "done", reply);
        root = std::make_shared<ViewController>();
        show(root);
        auto page = std::make_shared<PayController>();
        page->setOrderId("31");
        nav->pushViewController(page, false);
        answered(server.requestCount() + 1);
        return page;
    }
    // Answers the next query with the reply, posts check_order_status and waits for the answer.
    void paymentAppReturns(const nlohmann::json& next) {
        server.reply("payment", "done", next);
        const std::size_t before = server.requestCount();
        NotificationCenter::defaultCenter().postNotification("check_order_status");
        answered(before + 1);
    }

    std::shared_ptr<ViewController> root;
};

}  // namespace norvi
