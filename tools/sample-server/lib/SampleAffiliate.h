#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The affiliate centre of the sample shop, answered for the member a request is signed in as from the shop's
// state (SampleShop.h: the affiliate catalogue, each member's own affiliate goods and shop background). A guest
// gets each reply file's guest reply; an action of a guest is refused with `user_login_status` 0.
// - "uc_fx" "my_fx": the member's affiliate goods, three to a page ("uc_fx_my_fx.json" gives the header), each
//   with its goods' name, picture, price and commission from the catalogue.
// - "uc_fx" "deal_fx" (the market): the catalogue's goods the member does not sell yet whose name holds the
//   search text (`fx_seach_key`; none or "" keeps them all), three to a page ("uc_fx_deal_fx.json").
// - "uc_fx" "mall" (the shop page): the member's goods on sale of the asked `type`, "0" group-buy deals or "1"
//   mall goods (any other type reads as "0"), ten to a page ("fx/mall.json" gives the header), under the
//   background the member gave it.
// - "uc_fx" "do_is_effect" takes goods of the member's off sale or puts them back, "del_user_deal" takes them out
//   of the member's goods (back into the market), "add_user_fx_deal" puts catalogue goods first among them, on
//   sale; each by `deal_id`. Goods the system assigned (`ud_type` 1) stay as they are. A refusal says why in
//   `info` and changes nothing.
// - "uc_fx" "upload_bg": a PNG or JPEG picture in the file part "file" becomes the member's shop background,
//   served by the routes (`ProtocolRoutes::keepPage`) and named by "my_fx" and "mall" from then on.
// - "uc_fxinvite" "index": the members whom a member referred ("fx/referrals.json", by member id): the signed-in
//   member's own, or those of the member named by `user_id` when that member is one of the signed-in member's
//   referrals, at any depth; nobody else's.
// - The goods detail ("deal") of catalogue goods tells a signed-in member whether they sell it (`is_my_fx` 1)
//   or may (`is_fx` 2).
// Every reply that names the earnings shows them as they stand (SampleWithdrawals.h); the addresses in the
// replies point at `origin()`. Install after the goods detail's route, which this wraps.
void installSampleAffiliateRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                  std::function<std::string()> origin);

}  // namespace norvi
