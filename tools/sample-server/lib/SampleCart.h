#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The sample cart of the shop (SampleShop.h), one per account and one that the guests share.
// "cart" "index" answers the cart of the request's account: a signed-in member's money cart
// (`user_login_status` 1, `has_mobile` when the account has a mobile) or the guests' points cart
// (`user_login_status` 0), with the recommendations of "cart_index.json" / "cart_index_guest.json".
// "addcart" puts the goods `id` in the cart (one more of a line already there), "addcartbyrelate" each of `ids`;
// goods the lists do not hold are refused. "del" takes the line `id` out. "check_cart" settles for the
// signed-in member and for a guest who gives a member's mobile with that member's SMS code (answering that
// member's record as `user_data`), after taking the quantities of `num` (line id → quantity, within 1 and the
// line's `max`) into the cart; anyone else is refused with "cart_check_cart_refused.json". The addresses in the
// replies point at `origin()`.
void installSampleCartRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                             std::function<std::string()> origin);

}  // namespace norvi
