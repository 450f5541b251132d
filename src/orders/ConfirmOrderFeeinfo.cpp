/*
 * Reads one breakdown line from "name" and "value", passing the value through readMoney. setJson
 * and describe share the fields() table, so both always cover the same two keys.
 */
#include "orders/ConfirmOrderFeeinfo.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ConfirmOrderFeeinfo::fields() {
    using R = ConfirmOrderFeeinfo;
    return std::tuple{
        field("name", &R::feeinfo_name_),
        field("value", &R::feeinfo_value_, readMoney),
    };
}

void ConfirmOrderFeeinfo::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderFeeinfo::describe() const { return describeFields("ConfirmOrderFeeinfo", *this, fields()); }

}  // namespace norvi
