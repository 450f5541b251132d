/*
 * Reads and prints the account summary through one table of key-to-member pairs, so setJson and
 * describe cover the same six keys in the same order.
 */
#include "account/AccountCenter.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/RecordFields.h"

namespace norvi {

// The money field alone takes a reader of its own, readMoney; the other five use the default
// reading for their member's type.
constexpr auto AccountCenter::fields() {
    using R = AccountCenter;
    return std::tuple{
        field("user_name", &R::user_name_),       field("user_money_format", &R::user_money_format_, readMoney),
        field("user_score", &R::user_score_),     field("coupon_count", &R::coupon_count_),
        field("youhui_count", &R::youhui_count_), field("user_avatar", &R::user_avatar_),
    };
}

void AccountCenter::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string AccountCenter::describe() const { return describeFields("AccountCenter", *this, fields()); }

}  // namespace norvi
