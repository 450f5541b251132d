#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The sample member's orders ("uc_order_index.json" of the data folder: the unpaid and the paid orders and
// the page size). "uc_order" "index" answers one page of the unpaid (`pay_status` "0") or paid ("1") orders;
// "cancel" takes an order off either list, "verify_delivery" marks a shipped line received, and
// "check_delivery" gives a shipped line's logistics page under `origin()`. The changes last as long as the
// server. A guest is told to sign in (`user_login_status` 0), except by "check_delivery", which the client
// handles before any sign-in check. The refund and complaint forms ("refund", "refund_coupon",
// "refuse_delivery") answer from the data folder's files with the goods line the request names, when it is
// one of the paid orders' lines; submitting a goods refund ("do_refund") puts such a line under review
// (`refund_status` 1), a complaint ("do_refuse_delivery") in dispute (`is_arrival` 2).
//
// The function returned tells the lists that the sample payment of an order went through, and answers the
// order number the order is listed under: an unpaid order of the lists moves to the top of the paid ones;
// any other order (one just settled from the cart) goes to the top of the paid ones with the goods of the
// sample checkout ("cart_check.json") under `newOrderSn`.
using SampleOrderPaid = std::function<std::string(long long orderId, const std::string& newOrderSn)>;
SampleOrderPaid installSampleOrderListRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                             std::function<std::string()> origin);

}  // namespace norvi
