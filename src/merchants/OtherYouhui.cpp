/*
 * Reads a store reply's coupon dictionary into OtherYouhui and describes it, both through one
 * table that pairs each reply key with the member it fills.
 */
#include "merchants/OtherYouhui.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto OtherYouhui::fields() {
    using R = OtherYouhui;
    // The key "id" fills youhui_id_; every other key matches its member's name.
    return std::tuple{
        field("id", &R::youhui_id_),          field("name", &R::name_),
        field("list_brief", &R::list_brief_), field("icon", &R::icon_),
        field("down_count", &R::down_count_), field("begin_time", &R::begin_time_),
    };
}

void OtherYouhui::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string OtherYouhui::describe() const { return describeFields("OtherYouhui", *this, fields()); }

}  // namespace norvi
