#pragma once

#include <memory>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The delivery addresses of the sample shop's accounts (SampleShop.h). "uc_address" "index" lists the signed-in
// account's addresses (`consignee_list`; none for a guest); "save" adds one (no `id`) or changes the one named,
// its region names taken from the region table ("delivery_region_index.json"), and answers `add_status` 1 with
// its `id`; the first address of an account is its default. "del" takes the named one out (the next becomes the
// default when it was), "set_default" makes it the default: `del_status` / `set_status` 1. An address the
// account does not have answers 0 with a reason; a guest is told to sign in (`user_login_status` 0).
void installSampleAddressRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop);

}  // namespace norvi
