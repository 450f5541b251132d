/*
 * Fills a coupon comment from one reply dictionary through a single field table that also drives
 * describe, so the two name the same fields.
 */
#include "deals/YouhuiComment.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto YouhuiComment::fields() {
    using R = YouhuiComment;
    // create_time alone is an ownField entry, which matches the class's rule that no reply key
    // fills it.
    return std::tuple{
        field("id", &R::youhui_comment_id_),       field("yh_id", &R::yh_id_),
        field("merchant_id", &R::merchant_id_),    field("content", &R::content_),
        field("youhui_title", &R::youhui_title_),  field("user_name", &R::user_name_),
        ownField("create_time", &R::create_time_), field("create_time_format", &R::create_time_format_),
    };
}

void YouhuiComment::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string YouhuiComment::describe() const { return describeFields("YouhuiComment", *this, fields()); }

}  // namespace norvi
