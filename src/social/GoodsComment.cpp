/*
 * Maps a comment reply's keys onto GoodsComment's members in one table that both setJson and
 * describe walk, so parsing and the debug line always cover the same fields.
 */
#include "social/GoodsComment.h"

#include "core/RecordFields.h"

namespace norvi {

// Two reply keys differ from their member names: "create_time" fills create_time_format_ and
// "data_id" fills goods_id_.
constexpr auto GoodsComment::fields() {
    using R = GoodsComment;
    return std::tuple{
        field("id", &R::comment_id_),
        field("user_name", &R::user_name_),
        field("content", &R::content_),
        field("create_time", &R::create_time_format_),
        ownField("reply_time", &R::reply_time_),
        field("point", &R::point_),
        field("time", &R::time_),
        field("name", &R::name_),
        field("reply_content", &R::reply_content_),
        field("type", &R::type_),
        field("data_id", &R::goods_id_),
        field("images", &R::images_),
        field("oimages", &R::oimages_),
    };
}

void GoodsComment::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsComment::describe() const { return describeFields("GoodsComment", *this, fields()); }

}  // namespace norvi
