/*
 * Fills and describes one order goods line from a single field table, so reading and describing
 * always cover the same keys. Both prices are read twice: as floats into unit_price and
 * total_price, and through readMoney into the text members the rows format with MoneyText.
 */
#include "orders/OrderGoods.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto OrderGoods::fields() {
    using R = OrderGoods;
    return std::tuple{
        field("id", &R::order_goods_id_),
        field("deal_id", &R::deal_id_),
        field("deal_icon", &R::deal_icon_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("number", &R::number_),
        field("unit_price", &R::unit_price_),
        field("unit_price", &R::unitPriceText_, readMoney),
        field("total_price", &R::total_price_),
        field("total_price", &R::totalPriceText_, readMoney),
        field("dp_id", &R::dp_id_),
        field("consume_count", &R::consume_count_),
        field("delivery_status", &R::delivery_status_),
        field("is_arrival", &R::is_arrival_),
        field("is_refund", &R::is_refund_),
        field("refund_status", &R::refund_status_),
    };
}

void OrderGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string OrderGoods::describe() const { return describeFields("OrderGoods", *this, fields()); }

}  // namespace norvi
