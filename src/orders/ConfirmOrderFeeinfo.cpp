#include "orders/ConfirmOrderFeeinfo.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {

// An amount keeps its fraction: read as money, never through the integer text of a number.
void readFeeAmount(const nlohmann::json& dict, std::string_view key, std::string& value) {
    value = toMoney(dict, key);
}

}  // namespace

constexpr auto ConfirmOrderFeeinfo::fields() {
    using R = ConfirmOrderFeeinfo;
    return std::tuple{
        field("name", &R::feeinfo_name_),
        field("value", &R::feeinfo_value_, readFeeAmount),
    };
}

void ConfirmOrderFeeinfo::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderFeeinfo::describe() const { return describeFields("ConfirmOrderFeeinfo", *this, fields()); }

}  // namespace norvi
