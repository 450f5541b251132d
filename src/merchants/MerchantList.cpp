/*
 * Each reply key is tied to its MerchantList member in one table, and setJson and describe both
 * walk that same table, so any entry added there is read from the reply and printed alike.
 */
#include "merchants/MerchantList.h"

#include "core/RecordFields.h"

namespace norvi {

// The reply's "id" key fills merchantId_; every other key has the same name as its member.
constexpr auto MerchantList::fields() {
    using R = MerchantList;
    return std::tuple{
        field("preview", &R::preview_),     field("id", &R::merchantId_),
        field("is_verify", &R::is_verify_), field("avg_point", &R::avg_point_),
        field("address", &R::address_),     field("name", &R::name_),
        field("distance", &R::distance_),   field("comment_count", &R::comment_count_),
        field("xpoint", &R::xpoint_),       field("ypoint", &R::ypoint_),
    };
}

void MerchantList::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MerchantList::describe() const { return describeFields("MerchantList", *this, fields()); }

}  // namespace norvi
