/*
 * Fills a checkout voucher from a JSON object and prints it; reading and describing both go
 * through the one key-to-member table that fields() returns.
 */
#include "orders/ConfirmOrderVoucher.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ConfirmOrderVoucher::fields() {
    using R = ConfirmOrderVoucher;
    return std::tuple{
        field("sn", &R::voucher_sn_),
        field("name", &R::voucher_name_),
    };
}

void ConfirmOrderVoucher::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderVoucher::describe() const { return describeFields("ConfirmOrderVoucher", *this, fields()); }

}  // namespace norvi
