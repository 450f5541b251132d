/*
 * Reads a payment way from "id", "code", "name" and "logo". setJson and describe share the one
 * fields() table, so a key added there is both read and described.
 */
#include "orders/ConfirmOrderPayWay.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ConfirmOrderPayWay::fields() {
    using R = ConfirmOrderPayWay;
    return std::tuple{
        field("id", &R::pay_id_),
        field("code", &R::pay_code_),
        field("name", &R::pay_name_),
        field("logo", &R::pay_logo_),
    };
}

void ConfirmOrderPayWay::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderPayWay::describe() const { return describeFields("ConfirmOrderPayWay", *this, fields()); }

}  // namespace norvi
