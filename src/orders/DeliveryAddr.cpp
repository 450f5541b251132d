/*
 * Reads one delivery address from a server JSON object and prints it. Reading and describing share
 * the key-to-member table in fields(), so a key added there is both read and described.
 */
#include "orders/DeliveryAddr.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto DeliveryAddr::fields() {
    using R = DeliveryAddr;
    return std::tuple{
        field("id", &R::addr_id_),
        field("user_id", &R::user_id_),
        field("region_lv1", &R::region_lv1_),
        field("region_lv2", &R::region_lv2_),
        field("region_lv3", &R::region_lv3_),
        field("region_lv4", &R::region_lv4_),
        field("address", &R::address_),
        field("mobile", &R::mobile_),
        field("zip", &R::zip_),
        field("consignee", &R::consignee_),
        field("is_default", &R::is_default_),
        field("region_lv1_name", &R::region_lv1_name_),
        field("region_lv2_name", &R::region_lv2_name_),
        field("region_lv3_name", &R::region_lv3_name_),
        field("region_lv4_name", &R::region_lv4_name_),
    };
}

void DeliveryAddr::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string DeliveryAddr::describe() const { return describeFields("DeliveryAddr", *this, fields()); }

// Plain concatenation in level order: level names "A", "B", "C" and street "X" give "ABCX". An
// empty level name simply drops out.
std::string DeliveryAddr::addressLine() const {
    return region_lv2_name_ + region_lv3_name_ + region_lv4_name_ + address_;
}

}  // namespace norvi
