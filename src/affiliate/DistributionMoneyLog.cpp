/*
 * Maps the three fields of an earnings log entry to their JSON keys in one table that both setJson
 * and describe read, so a field added there is covered by both.
 */
#include "affiliate/DistributionMoneyLog.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto DistributionMoneyLog::fields() {
    using R = DistributionMoneyLog;
    return std::tuple{
        field("create_time", &R::create_time_),
        field("money", &R::money_, readMoney),
        field("log", &R::log_),
    };
}

void DistributionMoneyLog::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string DistributionMoneyLog::describe() const { return describeFields("DistributionMoneyLog", *this, fields()); }

}  // namespace norvi
