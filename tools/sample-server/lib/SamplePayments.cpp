#include "SamplePayments.h"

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

// The orders settled so far: order id → how many payment queries it has answered, and the order number
// of the paid ones.
struct SampleOrders {
    std::mutex lock;
    int nextId = 1001;
    std::map<int, int> queries;
    std::map<int, std::string> paidSn;
};

int orderIdOf(const json& request, const char* key = "id") {
    const auto it = request.find(key);
    if (it == request.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) return std::atoi(it->get_ref<const std::string&>().c_str());
    return 0;
}

std::string orderSn(int orderId) { return "20161214" + std::to_string(orderId); }

json unpaidPayment(int orderId) {
    const std::string tradeNo = orderSn(orderId);
    return {{"status", 1},
            {"pay_status", 0},
            {"order_id", orderId},
            {"order_sn", tradeNo},
            {"payment_code",
             {{"pay_info", "订单已提交，请在30分钟内完成支付"},
              {"payment_name", "支付宝"},
              {"pay_money", 12.5},
              {"class_name", "Malipay"},
              {"pay_action", ""},
              {"config",
               {{"subject", "诺维团购订单"},
                {"body", "诺维团购订单"},
                {"total_fee", 12.5},
                {"total_fee_format", "¥12.50"},
                {"out_trade_no", tradeNo},
                {"notify_url", "http://sample.invalid/alipay/notify"},
                {"payment_type", "1"},
                {"service", "mobile.securitypay.pay"},
                {"_input_charset", "utf-8"},
                {"partner", "2088000000000000"},
                {"seller_id", "pay@sample.invalid"},
                {"pay_code", "Malipay"},
                {"order_spec", "partner=\"2088000000000000\"&out_trade_no=\"" + tradeNo +
                                   "\"&subject=\"诺维团购订单\"&total_fee=\"12.50\""},
                {"sign", "sample-signature"},
                {"sign_type", "RSA"}}}}},
            {"couponlist", json::array()}};
}

json paidPayment(int orderId, const std::string& sn) {
    json reply = {{"status", 1},
                  {"pay_status", 1},
                  {"order_id", orderId},
                  {"order_sn", sn},
                  {"payment_code",
                   {{"pay_info", "支付成功，团购券已发放"},
                    {"payment_name", "支付宝"},
                    {"pay_money", 12.5},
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
                if (it->second++ == 0) {
                    reply = unpaidPayment(orderId);
                } else {
                    auto sn = orders->paidSn.find(orderId);
                    if (sn == orders->paidSn.end())
                        sn = orders->paidSn.emplace(orderId, paid ? paid(orderId, orderSn(orderId)) : orderSn(orderId))
                                 .first;
                    reply = paidPayment(orderId, sn->second);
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
