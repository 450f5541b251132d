#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The payment page of the sample shop's orders (SampleShop.h). "payment" "done" with the `id` of an order the
// signed-in member placed answers its payment state:
//   - unpaid (`pay_status` 0): the way chosen at checkout ("Malipay" 支付宝 with the Alipay `config`, "WxApp"
//     微信支付 with the WeChat `config` and its `ios` request, "Upacpapp" 银联支付 with the UnionPay `tn`) and what
//     is left to pay (the order's total less what the balance paid). Nothing is really signed;
//   - paid (`pay_status` 1): the order number and two group-buy coupons (password and QR picture).
// Asking again changes nothing: an order is paid only by its payment's notice (SampleShop::markPaid, which the
// payment stand-ins' return plays in the console) or at checkout by a balance that covers it. An id that names
// none of the member's orders answers `pay_status` 2 with the text "订单不存在" (neither face), a guest
// `status` 0. The picture addresses point at `origin()`.
void installSamplePaymentRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                std::function<std::string()> origin);

}  // namespace norvi
