#include "orders/Order.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Order::fields() {
    using R = Order;
    return std::tuple{
        field("id", &R::order_id_),
        field("order_sn", &R::order_sn_),
        field("order_status", &R::order_status_),
        field("pay_status", &R::pay_status_),
        field("create_time", &R::create_time_),
        field("pay_amount", &R::pay_amount_),
        field("pay_amount", &R::payAmountText_, readMoney),
        field("total_price", &R::total_price_),
        field("total_price", &R::totalPriceText_, readMoney),
        field("c", &R::cNum_),
        field("status", &R::status_),
        // A fresh list each time: elements that are not objects are skipped, anything but a list gives none.
        field("deal_order_item", &R::order_goods_),
    };
}

void Order::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Order::describe() const { return describeFields("Order", *this, fields()); }

}  // namespace norvi
