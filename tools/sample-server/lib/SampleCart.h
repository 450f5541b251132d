#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The sample cart. "cart" "index" answers a signed-in sample member with "cart_index.json" of the data folder
// (a money cart, `user_login_status` 1, a mobile on the account) and anyone else with "cart_index_guest.json"
// (a points cart, `user_login_status` 0, settled without an account). "cart" "del" answers with
// "cart_del.json" and takes the named line out of both carts while the server runs. "cart" "check_cart"
// settles with "cart_check_cart.json" (its `user_data` the member's record) for the signed-in member and for a
// guest who gives a member's mobile with that member's SMS code, and refuses everyone else with
// "cart_check_cart_refused.json". The addresses in the replies point at `origin()`.
void installSampleCartRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin);

}  // namespace norvi
