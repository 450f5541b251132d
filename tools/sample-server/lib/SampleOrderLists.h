#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The orders of the sample shop's accounts (SampleShop.h; the sample member's start as "uc_order_index.json"
// has them). "uc_order" "index" answers one page of the signed-in account's unpaid (`pay_status` "0") or paid
// ("1") orders, newest first; "cancel" takes an order off either list, "verify_delivery" marks a shipped line
// received, and "check_delivery" gives a shipped line's logistics page under `origin()`. A guest is told to sign
// in (`user_login_status` 0), except by "check_delivery", which the client handles before any sign-in check.
// The refund and complaint forms ("refund", "refund_coupon", "refuse_delivery") answer from the data folder's
// files with the goods line the request names, when it is one of the paid orders' lines; submitting a goods
// refund ("do_refund") puts such a line under review (`refund_status` 1), a complaint ("do_refuse_delivery") in
// dispute (`is_arrival` 2).
void installSampleOrderListRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                  std::function<std::string()> origin);

}  // namespace norvi
