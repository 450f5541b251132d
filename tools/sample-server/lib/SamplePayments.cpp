#include "SamplePayments.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleAccounts.h"
#include "SampleData.h"

namespace norvi {

namespace {

using json = nlohmann::json;

// The orders settled so far: order id → how many payment queries it has answered, what it costs, and the
// order number of the paid ones.
struct SampleOrders {
    std::mutex lock;
    int nextId = 1001;
    std::map<int, int> queries;
    std::map<int, double> amounts;
    std::map<int, std::string> paidSn;
};

// What an order costs: the amount the sample checkout's totals reply (the file named) asks, so the payment page
// asks what checkout showed; 12.5 when the file has none.
double sampleOrderAmount(const std::string& dataDir, const char* totalsFile) {
    const auto totals = readSampleReplyFile(dataDir + "/" + totalsFile);
    if (totals && totals->is_object()) {
        const auto it = totals->find("pay_price");
        if (it != totals->end() && it->is_number() && it->get<double>() > 0) return it->get<double>();
    }
    return 12.5;
}

std::string twoDecimals(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

int orderIdOf(const json& request, const char* key = "id") {
    const auto it = request.find(key);
    if (it == request.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) return std::atoi(it->get_ref<const std::string&>().c_str());
    return 0;
}

std::string orderSn(int orderId) { return "20161214" + std::to_string(orderId); }

json unpaidPayment(int orderId, double amount) {
    const std::string tradeNo = orderSn(orderId);
    return {{"status", 1},
            {"pay_status", 0},
            {"order_id", orderId},
            {"order_sn", tradeNo},
            {"payment_code",
             {{"pay_info", "订单已提交，请在30分钟内完成支付"},
              {"payment_name", "支付宝"},
              {"pay_money", amount},
              {"class_name", "Malipay"},
              {"pay_action", ""},
              {"config",
               {{"subject", "诺维团购订单"},
                {"body", "诺维团购订单"},
                {"total_fee", amount},
                {"total_fee_format", "¥" + twoDecimals(amount)},
                {"out_trade_no", tradeNo},
                {"notify_url", "http://sample.invalid/alipay/notify"},
                {"payment_type", "1"},
                {"service", "mobile.securitypay.pay"},
                {"_input_charset", "utf-8"},
                {"partner", "2088000000000000"},
                {"seller_id", "pay@sample.invalid"},
                {"pay_code", "Malipay"},
                {"order_spec", "partner=\"2088000000000000\"&out_trade_no=\"" + tradeNo +
                                   "\"&subject=\"诺维团购订单\"&total_fee=\"" + twoDecimals(amount) + "\""},
                {"sign", "sample-signature"},
                {"sign_type", "RSA"}}}}},
            {"couponlist", json::array()}};
}

json paidPayment(int orderId, const std::string& sn, double amount) {
    json reply = {{"status", 1},
                  {"pay_status", 1},
                  {"order_id", orderId},
                  {"order_sn", sn},
                  {"payment_code",
                   {{"pay_info", "支付成功，团购券已发放"},
                    {"payment_name", "支付宝"},
                    {"pay_money", amount},
                    {"class_name", "Malipay"},
                    {"pay_action", ""}}},
                  {"couponlist", json::array()}};
    for (int i = 1; i <= 2; ++i) {
        reply["couponlist"].push_back({{"password", std::to_string(orderId) + "0" + std::to_string(i) + "88"},
                                       {"qrcode", "http://sample.invalid/pictures/coupon_qr.png"}});
    }
    return reply;
}

}  // namespace

void installSamplePaymentRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin,
                                std::function<std::string(long long orderId, const std::string& orderSn)> paid) {
    auto orders = std::make_shared<SampleOrders>();
    routes.on("cart", "done", [orders, dataDir](const json& request, const RecordedRequest&) {
        const int signedIn = sampleLoginStatus(dataDir, request);
        json reply = {{"ctl", "cart"}, {"act", "done"}, {"user_login_status", signedIn}};
        if (signedIn != 1) {
            reply["status"] = 0;
            reply["info"] = "请先登录";
            return reply;
        }
        std::lock_guard<std::mutex> hold(orders->lock);
        const int orderId = orders->nextId++;
        orders->queries[orderId] = 0;
        orders->amounts[orderId] = sampleOrderAmount(dataDir, "cart_count_buy_total.json");
        reply["status"] = 1;
        reply["info"] = "订单已提交";
        reply["order_id"] = orderId;
        return reply;
    });
    routes.on("cart", "order_done", [orders, dataDir](const json& request, const RecordedRequest&) {
        const int signedIn = sampleLoginStatus(dataDir, request);
        json reply = {{"ctl", "cart"}, {"act", "order_done"}, {"user_login_status", signedIn}};
        // A request that names no order is answered with a new one, as a settlement would be.
        const bool named = request.contains("order_id");
        int orderId = orderIdOf(request, "order_id");
        if (signedIn != 1 || (named && orderId <= 0)) {
            reply["status"] = 0;
            reply["info"] = signedIn != 1 ? "请先登录" : "订单不存在";
            return reply;
        }
        std::lock_guard<std::mutex> hold(orders->lock);
        if (!named) orderId = orders->nextId++;
        orders->queries.emplace(orderId, 0);
        orders->amounts.emplace(orderId, sampleOrderAmount(dataDir, "cart_count_order_total.json"));
        reply["status"] = 1;
        reply["info"] = "订单已提交";
        reply["order_id"] = orderId;
        return reply;
    });
    routes.on("payment", "done", [orders, dataDir, origin, paid](const json& request, const RecordedRequest&) {
        json reply;
        const int orderId = orderIdOf(request);
        if (sampleLoginStatus(dataDir, request) != 1) {
            reply = {{"status", 0}, {"info", "请先登录"}};
        } else {
            std::lock_guard<std::mutex> hold(orders->lock);
            auto it = orders->queries.find(orderId);
            if (it == orders->queries.end()) {
                reply = {{"status", 1}, {"pay_status", 2}, {"payment_code", {{"pay_info", "订单不存在"}}}};
            } else {
                const double amount = orders->amounts.count(orderId) ? orders->amounts[orderId] : 12.5;
                if (it->second++ == 0) {
                    reply = unpaidPayment(orderId, amount);
                } else {
                    auto sn = orders->paidSn.find(orderId);
                    if (sn == orders->paidSn.end())
                        sn = orders->paidSn.emplace(orderId, paid ? paid(orderId, orderSn(orderId)) : orderSn(orderId))
                                 .first;
                    reply = paidPayment(orderId, sn->second, amount);
                }
            }
        }
        pointSampleAddresses(reply, origin());
        reply["ctl"] = "payment";
        reply["act"] = "done";
        return reply;
    });
}

}  // namespace norvi
