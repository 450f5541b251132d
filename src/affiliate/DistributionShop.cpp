/*
 * Reads one goods element from JSON and prints it for describe, both driven by the single key
 * table in fields().
 */
#include "affiliate/DistributionShop.h"

#include "core/RecordFields.h"

namespace norvi {

// A member added here is read by setJson and printed by describe alike; the two prices go through
// readMoney.
constexpr auto DistributionShop::fields() {
    using R = DistributionShop;
    return std::tuple{
        field("id", &R::ds_id_),
        field("name", &R::name_),
        field("icon_157", &R::icon_157_),
        field("icon_85", &R::icon_85_),
        field("origin_price", &R::origin_price_, readMoney),
        field("current_price", &R::current_price_, readMoney),
    };
}

void DistributionShop::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string DistributionShop::describe() const { return describeFields("DistributionShop", *this, fields()); }

}  // namespace norvi
