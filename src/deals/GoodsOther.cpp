/*
 * Reads a service tag from the reply keys "k", "ico" and "v" through one field table that both
 * setJson and describe walk.
 */
#include "deals/GoodsOther.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto GoodsOther::fields() {
    using R = GoodsOther;
    return std::tuple{
        field("k", &R::type_),
        field("ico", &R::ico_),
        field("v", &R::name_),
    };
}

void GoodsOther::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsOther::describe() const { return describeFields("GoodsOther", *this, fields()); }

}  // namespace norvi
