/*
 * Fills a coupon summary from a reply dictionary and prints it as one line, both driven by a
 * single table that pairs each reply key with a member, so a pair added there is read and
 * described with no further code.
 */
#include "home/HomeYouhui.h"

#include "core/RecordFields.h"

namespace norvi {

// The keys "icon", "name" and "list_brief" fill youhuiImg_, youhuiTitle_ and content_.
constexpr auto HomeYouhui::fields() {
    using R = HomeYouhui;
    return std::tuple{
        field("id", &R::youhuiId_),
        field("icon", &R::youhuiImg_),
        field("name", &R::youhuiTitle_),
        field("distance", &R::distance_),
        field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
        field("list_brief", &R::content_),
        field("api_address", &R::api_address_),
        field("begin_time", &R::begin_time_),
        field("down_count", &R::down_count_),
        field("youhui_type", &R::youhui_type_),
    };
}

void HomeYouhui::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string HomeYouhui::describe() const { return describeFields("HomeYouhui", *this, fields()); }

}  // namespace norvi
