/*
 * Fills a member's saved place from a reply dictionary and describes it, both through one table
 * pairing each reply key with a member.
 */
#include "deals/UserFrequented.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto UserFrequented::fields() {
    using R = UserFrequented;
    // "id" fills user_frequented_id, the id the place row sends back on delete. "addr" fills addr,
    // and the four bounds keys fill the map region.
    return std::tuple{
        field("id", &R::user_frequented_id_),
        field("uid", &R::uid_),
        field("zoom_level", &R::zoom_level_),
        field("title", &R::title_),
        field("addr", &R::addr_),
        field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
        field("latitude_top", &R::latitude_top_),
        field("latitude_bottom", &R::latitude_bottom_),
        field("longitude_left", &R::longitude_left_),
        field("longitude_right", &R::longitude_right_),
    };
}

void UserFrequented::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string UserFrequented::describe() const { return describeFields("UserFrequented", *this, fields()); }

}  // namespace norvi
