#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The sample shop page. "uc_fx" "mall" answers with "fx/mall_<type>.json" of the data folder, `type` "0"
// (group-buy deals) or "1" (mall goods; any other type reads as "0"), and page N > 1 from
// "fx/mall_<type>.pageN.json" when there is one. Its `user_login_status` "by_user" follows the request's
// member, as the other reply files do; the addresses in the replies point at `origin()`. The market
// ("uc_fx" "deal_fx") answers with "uc_fx_deal_fx.json", keeping the goods whose name holds the search text
// (`fx_seach_key`).
void installSampleAffiliateRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                  const std::shared_ptr<SampleShop>& shop, std::function<std::string()> origin);

}  // namespace norvi
