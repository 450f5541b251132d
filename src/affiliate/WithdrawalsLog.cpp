/*
 * Maps the JSON keys of one withdrawal record onto its fields in a single table that both setJson
 * and describe use; money is read through readMoney.
 */
#include "affiliate/WithdrawalsLog.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto WithdrawalsLog::fields() {
    using R = WithdrawalsLog;
    return std::tuple{
        field("id", &R::log_id_),
        field("money", &R::money_, readMoney),
        field("create_time", &R::create_time_),
        field("is_paid", &R::is_paid_),
        field("type", &R::type_),
    };
}

void WithdrawalsLog::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string WithdrawalsLog::describe() const { return describeFields("WithdrawalsLog", *this, fields()); }

}  // namespace norvi
