/*
 * Fills a category entry, with its sub-categories under "bcate_type", from a reply dictionary and
 * describes it. setJson and describe share one field table.
 */
#include "deals/GoodsCates.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto GoodsCates::fields() {
    using R = GoodsCates;
    return std::tuple{
        field("id", &R::cates_id_),
        field("name", &R::cates_name_),
        field("icon_img", &R::icon_img_),
        field("bcate_type", &R::bcate_type_),
    };
}

void GoodsCates::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsCates::describe() const { return describeFields("GoodsCates", *this, fields()); }

}  // namespace norvi
