/*
 * Reads a delivery way from the server's "id", "name" and "description" keys. setJson and describe
 * both walk the one fields() table, so a key added there is read and described alike.
 */
#include "orders/ConfirmOrderDeliveryWay.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ConfirmOrderDeliveryWay::fields() {
    using R = ConfirmOrderDeliveryWay;
    return std::tuple{
        field("id", &R::delivery_id_),
        field("name", &R::delivery_name_),
        field("description", &R::delivery_desc_),
    };
}

void ConfirmOrderDeliveryWay::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderDeliveryWay::describe() const {
    return describeFields("ConfirmOrderDeliveryWay", *this, fields());
}

}  // namespace norvi
