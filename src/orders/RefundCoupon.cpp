/*
 * Reads one refund coupon from an element of the refund reply's coupon_list and describes it, both
 * through the one field table. The JSON key "id" fills coupon_id_.
 */
#include "orders/RefundCoupon.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto RefundCoupon::fields() {
    using R = RefundCoupon;
    return std::tuple{
        field("id", &R::coupon_id_),      field("password", &R::password_),     field("deal_type", &R::deal_type_),
        field("time_str", &R::time_str_), field("status_str", &R::status_str_), field("is_refund", &R::is_refund_),
    };
}

void RefundCoupon::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string RefundCoupon::describe() const { return describeFields("RefundCoupon", *this, fields()); }

}  // namespace norvi
