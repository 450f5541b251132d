/*
 * Fills a cart line from a reply dictionary and describes it as text, both through one field table
 * that setJson and describe walk alike.
 */
#include "orders/ShopCart.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ShopCart::fields() {
    using R = ShopCart;
    return std::tuple{
        field("id", &R::shop_id_),
        field("return_score", &R::return_score_),
        field("return_total_score", &R::return_total_score_),
        field("unit_price", &R::unit_price_),
        field("unit_price", &R::unitPriceText_, readMoney),
        field("total_price", &R::total_price_),
        field("total_price", &R::totalPriceText_, readMoney),
        field("number", &R::number_),
        field("deal_id", &R::deal_id_),
        field("attr", &R::attr_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("max", &R::max_),
        field("icon", &R::icon_url_),
    };
}

void ShopCart::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ShopCart::describe() const { return describeFields("ShopCart", *this, fields()); }

}  // namespace norvi
