/*
 * Fills a PayCoupon from one JSON object and describes it; both go through the one field table
 * below, which maps "password" and "qrcode" to members.
 */
#include "orders/PayCoupon.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto PayCoupon::fields() {
    using R = PayCoupon;
    return std::tuple{
        field("password", &R::password_),
        field("qrcode", &R::qrcode_),
    };
}

void PayCoupon::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string PayCoupon::describe() const { return describeFields("PayCoupon", *this, fields()); }

}  // namespace norvi
