#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The sample orders and their payment.
//
// "cart" "done" (settling the cart) creates an order for a signed-in member and answers `status` 1 with the
// new `order_id` (from 1001 up; kept in memory for the server's run). A guest gets `status` 0.
//
// "payment" "done" with the `id` of such an order answers its payment state:
//   - the first query: unpaid (`pay_status` 0) by the way "Malipay" (支付宝), 12.50 to pay, with the Alipay
//     `config` of a sample order (its order text and a placeholder signature: nothing is really signed);
//   - every later query: paid (`pay_status` 1) with two group-buy coupons (password and QR picture), as if
//     the Alipay app had been paid in between.
// An id that names no such order answers `pay_status` 2 with the text "订单不存在" (neither face), a guest
// `status` 0. The picture addresses point at `origin()`.
//
// "cart" "order_done" (continuing to pay an unpaid order) answers `status` 1 with the same `order_id`, whose
// payment then goes as above; one that names no `order_id` gets a new order, one whose id is no number
// `status` 0.
//
// `paid`, when given, is told once per order when its payment goes through (the first query that answers
// paid); the order number it answers is the one the paid face shows.
void installSamplePaymentRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin,
                                std::function<std::string(long long orderId, const std::string& orderSn)> paid = {});

}  // namespace norvi
