/*
 * Reads a lucky-draw entry's name, number, time and icon from reply keys of the same names;
 * setJson and describe walk one field table, so both cover the same fields.
 */
#include "deals/LuckDraw.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto LuckDraw::fields() {
    using R = LuckDraw;
    return std::tuple{
        field("name", &R::name_),
        field("lottery_sn", &R::lottery_sn_),
        field("create_time", &R::create_time_),
        field("icon", &R::icon_),
    };
}

void LuckDraw::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string LuckDraw::describe() const { return describeFields("LuckDraw", *this, fields()); }

}  // namespace norvi
