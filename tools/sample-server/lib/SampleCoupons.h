#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The sample coupon detail ("youhui" "index") of the coupon a request names by its data_id: the reply file
// "youhui/<id>.json" of the data folder, read through `readFile` (a path relative to the folder), or, for a
// coupon the data does not have, the server's failure reply, which carries no coupon. Either way the reply
// names itself "youhui" "index".
nlohmann::json couponDetailReply(const std::string& couponId,
                                 const std::function<std::optional<nlohmann::json>(const std::string&)>& readFile);

}  // namespace norvi
