/*
 * Fills a coupon from its detail reply in two passes over field tables: the coupon's own fields
 * from the nested "youhui_info" dictionary, then the store and comment lists from the reply's top
 * level. describe prints both tables joined, so a field added to either table is both read and
 * described.
 */
#include "deals/Youhui.h"

#include "core/RecordFields.h"
#include "deals/OtherMerchat.h"
#include "social/GoodsComment.h"

namespace norvi {

// Each entry pairs a reply key with the member it fills, and the key need not match the member's
// name: "id" fills youhui_id_ and "description" fills descri_.
constexpr auto Youhui::infoFields() {
    using R = Youhui;
    return std::tuple{
        field("id", &R::youhui_id_),
        field("name", &R::name_),
        field("icon", &R::icon_),
        field("begin_time", &R::begin_time_),
        field("end_time", &R::end_time_),
        field("last_time", &R::last_time_),
        field("last_time_format", &R::last_time_format_),
        field("expire_day", &R::expire_day_),
        field("total_num", &R::total_num_),
        field("is_effect", &R::is_effect_),
        field("user_count", &R::user_count_),
        field("user_limit", &R::user_limit_),
        field("score_limit", &R::score_limit_),
        field("point_limit", &R::point_limit_),
        field("supplier_info_name", &R::supplier_info_name_),
        field("avg_point", &R::avg_point_),
        field("description", &R::descri_),
        field("use_notice", &R::use_notice_),
        field("share_url", &R::share_url_),
    };
}

constexpr auto Youhui::listFields() {
    using R = Youhui;
    return std::tuple{
        field("other_supplier_location", &R::list_merchant_),
        field("dp_list", &R::commentArray_),
    };
}

void Youhui::setJson(const nlohmann::json& dict) {
    // A "youhui_info" that is not a dictionary counts as absent: the coupon's fields keep what they hold.
    if (dict.is_object()) {
        const auto info = dict.find("youhui_info");
        if (info != dict.end() && info->is_object()) readFields(*this, *info, infoFields());
    }
    // Runs after the info pass and reads from the outer reply, not from "youhui_info", because
    // that is where the two lists sit.
    readFields(*this, dict, listFields());
}

std::string Youhui::describe() const {
    // tuple_cat keeps the tables' order, so the description lists the info fields first and the
    // two lists last.
    return describeFields("Youhui", *this, std::tuple_cat(infoFields(), listFields()));
}

}  // namespace norvi
