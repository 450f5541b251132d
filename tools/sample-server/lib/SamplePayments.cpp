/*
 * Answers the payment page for one order of the shared SampleShop. Under the shop's mutex it finds
 * the signed-in account and the order's payment record, then builds either a paid answer with
 * coupons or an unpaid answer carrying a client payment config for the way chosen at checkout. The
 * configs are fixed sample values with the order number and amount filled in, and reading never
 * changes the payment's state. Addresses are pointed at origin(), and ctl and act stamped, after
 * the lock is released.
 */
#include "SamplePayments.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

#include "ProtocolRoutes.h"
#include "SampleData.h"
#include "SampleShop.h"

namespace norvi {

namespace {

using json = nlohmann::json;

constexpr const char* kSubject = "诺维团购订单";
constexpr const char* kNotifyUrl = "http://sample.invalid/pay/notify";

// The payment way's code and name as the shop lists them; Alipay when the order names none.
std::pair<std::string, std::string> wayOf(const SampleShop& shop, long long paymentId) {
    // The payment id is matched against payment_list ids as text; a missing list or no match falls
    // back to Alipay, which covers id 0.
    const json ways = shop.config.value("payment_list", json::array());
    if (ways.is_array())
        for (const json& way : ways)
            if (sampleText(way, "id") == std::to_string(paymentId))
                return {way.value("code", std::string()), way.value("name", std::string())};
    return {"Malipay", "支付宝"};
}

json alipayConfig(const std::string& sn, double amount) {
    // One formatted money text feeds both the display amount and order_spec, so the two always
    // agree.
    const std::string money = sampleMoneyText(amount);
    return {{"subject", kSubject},
            {"body", kSubject},
            {"total_fee", amount},
            {"total_fee_format", "¥" + money},
            {"out_trade_no", sn},
            {"notify_url", kNotifyUrl},
            {"payment_type", "1"},
            {"service", "mobile.securitypay.pay"},
            {"_input_charset", "utf-8"},
            {"partner", "2088000000000000"},
            {"seller_id", "pay@sample.invalid"},
            {"pay_code", "Malipay"},
            {"order_spec", "partner=\"2088000000000000\"&out_trade_no=\"" + sn + "\"&subject=\"" + kSubject +
                               "\"&total_fee=\"" + money + "\""},
            {"sign", "sample-signature"},
            {"sign_type", "RSA"}};
}

// timestamp is the current time in seconds, so it differs between requests; noncestr and prepayid
// are built from the order number.
json weChatConfig(const std::string& sn, double amount) {
    return {{"ios",
             {{"appid", "wx0000000000000000"},
              {"noncestr", "sample" + sn},
              {"package", "Sign=WXPay"},
              {"partnerid", "1900000000"},
              {"prepayid", "wx" + sn},
              {"timestamp", std::to_string(static_cast<long long>(std::time(nullptr)))},
              {"sign", "sample-signature"}}},
            {"subject", kSubject},
            {"body", kSubject},
            {"total_fee", amount},
            {"total_fee_format", "¥" + sampleMoneyText(amount)},
            {"out_trade_no", sn},
            {"notify_url", kNotifyUrl},
            {"pay_code", "WxApp"}};
}

// txnAmt is the amount in cents, rounded to nearest: 12.34 gives 1234.0, plus 0.5, truncated to
// 1234. The order number doubles as orderId, tn and txnTime.
json unionPayConfig(const std::string& sn, double amount) {
    return {{"accessType", 0},
            {"bizType", "000201"},
            {"certId", "sample"},
            {"encoding", "UTF-8"},
            {"merId", "777290058110048"},
            {"orderId", sn},
            {"reqReserved", ""},
            {"respCode", "00"},
            {"respMsg", "success"},
            {"signMethod", "01"},
            {"tn", sn},
            {"txnSubType", "01"},
            {"txnTime", sn},
            {"txnType", "01"},
            {"version", "5.0.0"},
            {"signature", "sample-signature"},
            {"txnAmt", static_cast<long long>(sampleCents(amount) * 100 + 0.5)}};
}

json unpaidPayment(const SampleShop& shop, long long orderId, const SampleShopPayment& payment) {
    const auto [code, name] = wayOf(shop, payment.paymentId);
    // What is left after the balance, per toPay, rounded to cents.
    const double amount = sampleCents(payment.toPay());
    // WxApp and Upacpapp get their own configs; any other code, known or not, gets the Alipay
    // config.
    json config = code == "WxApp"      ? weChatConfig(payment.orderSn, amount)
                  : code == "Upacpapp" ? unionPayConfig(payment.orderSn, amount)
                                       : alipayConfig(payment.orderSn, amount);
    return {{"status", 1},
            {"pay_status", 0},
            {"order_id", orderId},
            {"order_sn", payment.orderSn},
            {"payment_code",
             {{"pay_info", "订单已提交，请在30分钟内完成支付"},
              {"payment_name", name},
              {"pay_money", amount},
              {"class_name", code},
              {"pay_action", ""},
              {"config", config}}},
            {"couponlist", json::array()}};
}

json paidPayment(const SampleShop& shop, long long orderId, const SampleShopPayment& payment) {
    // A balance payment is assumed only when under half a cent is left, the balance paid something
    // and no way was chosen; otherwise the way is looked up as for an unpaid order.
    const bool byBalance = payment.toPay() < 0.005 && payment.fromBalance > 0 && payment.paymentId == 0;
    const auto [code, name] =
        byBalance ? std::pair<std::string, std::string>{"Account", "余额支付"} : wayOf(shop, payment.paymentId);
    // A paid order shows its full total, not the remainder after the balance.
    json reply = {{"status", 1},
                  {"pay_status", 1},
                  {"order_id", orderId},
                  {"order_sn", payment.orderSn},
                  {"payment_code",
                   {{"pay_info", "支付成功，团购券已发放"},
                    {"payment_name", name},
                    {"pay_money", payment.total},
                    {"class_name", code},
                    {"pay_action", ""}}},
                  {"couponlist", json::array()}};
    // Each password joins the order id, "0", the index and "88", so order 15 gives 150188 and
    // 150288.
    for (int i = 1; i <= 2; ++i) {
        reply["couponlist"].push_back({{"password", std::to_string(orderId) + "0" + std::to_string(i) + "88"},
                                       {"qrcode", "http://sample.invalid/pictures/coupon_qr.png"}});
    }
    return reply;
}

}  // namespace

void installSamplePaymentRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                std::function<std::string()> origin) {
    routes.on("payment", "done", [shop, origin](const json& request, const RecordedRequest&) {
        json reply;
        {
            std::lock_guard lock(shop->mutex);
            const SampleShopAccount* account = shop->signedIn(request);
            // A missing or non-numeric id becomes 0 through atoll.
            const long long orderId = std::atoll(sampleText(request, "id").c_str());
            const auto payment = shop->payments.find(orderId);
            // The guest check comes first, so a guest learns nothing about whether the order
            // exists.
            if (!account) {
                reply = {{"status", 0}, {"info", "请先登录"}};
            } else if (payment == shop->payments.end() || payment->second.account != account->id()) {
                reply = {{"status", 1}, {"pay_status", 2}, {"payment_code", {{"pay_info", "订单不存在"}}}};
            } else if (payment->second.paid) {
                reply = paidPayment(*shop, orderId, payment->second);
            } else {
                reply = unpaidPayment(*shop, orderId, payment->second);
            }
        }
        pointSampleAddresses(reply, origin());
        reply["ctl"] = "payment";
        reply["act"] = "done";
        return reply;
    });
}

}  // namespace norvi
