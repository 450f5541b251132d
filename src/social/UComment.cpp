/*
 * Fills a UComment from a reply dictionary through one field table that both setJson and describe
 * walk, so any key added to the table is read and described together. The three parse lists go
 * through readParseList instead of the default reader.
 */
#include "social/UComment.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto UComment::fields() {
    using R = UComment;
    return std::tuple{
        field("comment_id", &R::comment_id_),
        field("share_id", &R::share_id_),
        field("uid", &R::uid_),
        field("parent_id", &R::parent_id_),
        field("content", &R::content_),
        field("scontent", &R::scontent_),
        field("server_code", &R::server_code_),
        field("user_name", &R::user_name_),
        field("user_avatar", &R::user_avatar_),
        field("time", &R::time_),
        field("parse_expres", &R::parse_expres_, readParseList),
        field("parse_user", &R::parse_user_, readParseList),
        field("parse_events", &R::parse_events_, readParseList),
    };
}

void UComment::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string UComment::describe() const { return describeFields("UComment", *this, fields()); }

}  // namespace norvi
