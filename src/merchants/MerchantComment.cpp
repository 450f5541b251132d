/*
 * Maps each reply key onto a comment member in one table that setJson reads through and describe
 * prints; "id" fills comment_id_, and "create_time" and "time" are kept as separate texts.
 */
#include "merchants/MerchantComment.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MerchantComment::fields() {
    using R = MerchantComment;
    return std::tuple{
        field("id", &R::comment_id_),           field("user_name", &R::user_name_), field("content", &R::content_),
        field("create_time", &R::create_time_), field("time", &R::time_),           field("point", &R::point_),
        field("avg_price", &R::avg_price_),
    };
}

void MerchantComment::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MerchantComment::describe() const { return describeFields("MerchantComment", *this, fields()); }

}  // namespace norvi
