/*
 * Fills a sub-category from a reply dictionary and describes it through one key table.
 */
#include "deals/TuanSmallCates.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto TuanSmallCates::fields() {
    using R = TuanSmallCates;
    // "cate_id" names the parent category and fills bigcates_id, while "id" is this entry's own
    // id.
    return std::tuple{
        field("cate_id", &R::bigcates_id_),
        field("id", &R::smallcates_id_),
        field("name", &R::smallcates_name_),
    };
}

void TuanSmallCates::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanSmallCates::describe() const { return describeFields("TuanSmallCates", *this, fields()); }

}  // namespace norvi
