/*
 * Reads one recommended goods item from an element of the cart reply's like list and describes it,
 * both through the field table. The price text is read by readMoney.
 */
#include "orders/RecommendGoods.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto RecommendGoods::fields() {
    using R = RecommendGoods;
    return std::tuple{
        field("id", &R::re_id_),
        field("name", &R::name_),
        field("icon", &R::icon_),
        field("current_price", &R::current_price_),
        field("current_price_format", &R::current_price_format_, readMoney),
    };
}

void RecommendGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string RecommendGoods::describe() const { return describeFields("RecommendGoods", *this, fields()); }

}  // namespace norvi
