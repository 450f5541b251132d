/*
 * Fills a top-level category from its reply dictionary and describes it through one key table.
 * "id" fills bigcate_id and "name" fills bigcate_name.
 */
#include "deals/TuanBigCates.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto TuanBigCates::fields() {
    using R = TuanBigCates;
    return std::tuple{
        field("id", &R::bigcate_id_),
        field("name", &R::bigcate_name_),
        field("icon_img", &R::icon_img_),
    };
}

void TuanBigCates::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanBigCates::describe() const { return describeFields("TuanBigCates", *this, fields()); }

}  // namespace norvi
