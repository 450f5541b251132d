/*
 * Maps the Wtenpay record's members to the keys of its config dictionary for reading and
 * describing.
 */
#include "orders/Wtenpay.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Wtenpay::fields() {
    using R = Wtenpay;
    // This is Walipay's list without seller and rsa_alipay_public. The same tuple serves setJson
    // and describe, so both always cover the same members.
    return std::tuple{
        field("out_trade_no", &R::out_trade_no_),
        field("subject", &R::subject_),
        field("body", &R::body_),
        field("total_fee", &R::total_fee_),
        field("total_fee_format", &R::total_fee_format_),
        field("notify_url", &R::notify_url_),
        field("partner", &R::partner_),
        field("key", &R::rsa_private_),
        field("order_spec", &R::order_spec_),
        field("sign", &R::sign_),
        field("sign_type", &R::sign_type_),
    };
}

void Wtenpay::setJson(const nlohmann::json& config) { readFields(*this, config, fields()); }

std::string Wtenpay::describe() const { return describeFields("Wtenpay", *this, fields()); }

}  // namespace norvi
