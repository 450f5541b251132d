/*
 * Holds the field table of a referred member, shared by setJson and describe. The JSON key "id"
 * fills r_id_, and money is read through readMoney.
 */
#include "affiliate/DistributionRecommend.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto DistributionRecommend::fields() {
    using R = DistributionRecommend;
    return std::tuple{
        field("id", &R::r_id_),
        field("user_name", &R::user_name_),
        field("money", &R::money_, readMoney),
    };
}

void DistributionRecommend::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string DistributionRecommend::describe() const { return describeFields("DistributionRecommend", *this, fields()); }

}  // namespace norvi
