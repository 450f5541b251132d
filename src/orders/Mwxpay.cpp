/*
 * Fills the WeChat Pay record in two passes over one set of members. iosFields reads the seven pay
 * request values from the nested `ios` object by their plain keys. fields then reads the remaining
 * keys from `config` itself. fields also lists those seven members as `ios.` entries through
 * ownField, and describe uses that full list, so the description names every member.
 */
#include "orders/Mwxpay.h"

#include "core/RecordFields.h"

namespace norvi {

// The pay request's values, read from `config` → `ios`.
constexpr auto Mwxpay::iosFields() {
    using R = Mwxpay;
    return std::tuple{
        field("appid", &R::appid_),         field("noncestr", &R::noncestr_), field("package", &R::package_),
        field("partnerid", &R::partnerid_), field("prepayid", &R::prepayid_), field("timestamp", &R::timestamp_),
        field("sign", &R::sign_),
    };
}

constexpr auto Mwxpay::fields() {
    using R = Mwxpay;
    return std::tuple{
        ownField("ios.appid", &R::appid_),
        ownField("ios.noncestr", &R::noncestr_),
        ownField("ios.package", &R::package_),
        ownField("ios.partnerid", &R::partnerid_),
        ownField("ios.prepayid", &R::prepayid_),
        ownField("ios.timestamp", &R::timestamp_),
        ownField("ios.sign", &R::sign_),
        field("subject", &R::subject_),
        field("body", &R::body_),
        field("total_fee", &R::total_fee_),
        field("total_fee_format", &R::total_fee_format_),
        field("out_trade_no", &R::out_trade_no_),
        field("notify_url", &R::notify_url_),
        field("pay_code", &R::pay_code_),
        field("key", &R::key_),
        field("secret", &R::secret_),
        field("packagevalue", &R::packagevalue_),
    };
}

void Mwxpay::setJson(const nlohmann::json& config) {
    static const nlohmann::json noIos = nlohmann::json::object();
    // A `config` that is no object, or an `ios` that is missing or no object, is read as an empty
    // object. This way the first pass always gets an object to look keys up in.
    const nlohmann::json* ios = &noIos;
    if (config.is_object()) {
        auto it = config.find("ios");
        if (it != config.end() && it->is_object()) ios = &*it;
    }
    // The ios pass runs before the pass over `config`.
    readFields(*this, *ios, iosFields());
    readFields(*this, config, fields());
}

std::string Mwxpay::describe() const { return describeFields("Mwxpay", *this, fields()); }

}  // namespace norvi
