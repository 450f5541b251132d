/*
 * One key table serves both reading a goods line from JSON and describing it, so a key added there
 * is read and printed alike; the reply's "id" fills order_goods_id_.
 */
#include "orders/RefundGoods.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto RefundGoods::fields() {
    using R = RefundGoods;
    return std::tuple{
        field("id", &R::order_goods_id_),
        field("deal_id", &R::deal_id_),
        field("deal_icon", &R::deal_icon_),
        field("sub_name", &R::sub_name_),
        field("number", &R::number_),
        field("unit_price", &R::unit_price_),
        field("total_price", &R::total_price_),
    };
}

void RefundGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string RefundGoods::describe() const { return describeFields("RefundGoods", *this, fields()); }

}  // namespace norvi
