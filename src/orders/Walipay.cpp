/*
 * Maps the Walipay record's members to the keys of its config dictionary for reading and
 * describing.
 */
#include "orders/Walipay.h"

#include "core/RecordFields.h"

namespace norvi {

// Each key is its member's name without the trailing underscore. The one tuple feeds both setJson
// and describe, so each entry added here is both read and printed.
constexpr auto Walipay::fields() {
    using R = Walipay;
    return std::tuple{
        field("out_trade_no", &R::out_trade_no_),
        field("subject", &R::subject_),
        field("body", &R::body_),
        field("total_fee", &R::total_fee_),
        field("total_fee_format", &R::total_fee_format_),
        field("notify_url", &R::notify_url_),
        field("partner", &R::partner_),
        field("seller", &R::seller_),
        field("rsa_private", &R::rsa_private_),
        field("rsa_alipay_public", &R::rsa_alipay_public_),
        field("order_spec", &R::order_spec_),
        field("sign", &R::sign_),
        field("sign_type", &R::sign_type_),
    };
}

void Walipay::setJson(const nlohmann::json& config) { readFields(*this, config, fields()); }

std::string Walipay::describe() const { return describeFields("Walipay", *this, fields()); }

}  // namespace norvi
