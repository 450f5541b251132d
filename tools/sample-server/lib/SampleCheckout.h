#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// Checkout against the sample shop (SampleShop.h), for a signed-in member only (a guest gets `status` 0 and
// `user_login_status` 0):
// - "cart" "check": the member's cart grouped by supplier (`cart_list_group`), the shop's delivery ways,
//   payment ways and red packets, the default address and the balance;
// - "cart" "count_buy_total": the totals of the cart under `delivery_id` (none chosen prices as the first way),
//   `ecvsn` (a red packet whose threshold the goods reach) and `all_account_money` (the balance, up to what is
//   owed): `pay_price`, the fee lines and each supplier's delivery fee;
// - "cart" "done": an unpaid order of the cart with those totals and the chosen `payment`, the cart emptied;
//   a balance that covers the whole order pays it at once. Refused without goods, without a delivery way or
//   address, and without a payment way while something is owed;
// - "cart" "order", "count_order_total", "order_done": the same for an unpaid order of the member's lists
//   (`id` / `order_id`), counting what it had paid before.
void installSampleCheckoutRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                 std::function<std::string()> origin);

}  // namespace norvi
