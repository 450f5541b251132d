/*
 * Reads the Alipay way's config dictionary into Aliapp and describes it, both through one field
 * table. Each reply key is its member's name without the trailing underscore.
 */
#include "orders/Aliapp.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Aliapp::fields() {
    using R = Aliapp;
    return std::tuple{
        field("subject", &R::subject_),
        field("body", &R::body_),
        field("total_fee", &R::total_fee_),
        field("total_fee_format", &R::total_fee_format_),
        field("out_trade_no", &R::out_trade_no_),
        field("notify_url", &R::notify_url_),
        field("payment_type", &R::payment_type_),
        field("service", &R::service_),
        field("_input_charset", &R::_input_charset_),
        field("partner", &R::partner_),
        field("seller_id", &R::seller_id_),
        field("pay_code", &R::pay_code_),
        field("order_spec", &R::order_spec_),
        field("sign", &R::sign_),
        field("sign_type", &R::sign_type_),
    };
}

void Aliapp::setJson(const nlohmann::json& config) { readFields(*this, config, fields()); }

std::string Aliapp::describe() const { return describeFields("Aliapp", *this, fields()); }

}  // namespace norvi
