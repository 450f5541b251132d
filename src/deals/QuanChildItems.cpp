/*
 * Fills a sub-area from a reply dictionary and describes it, both through one shared key table.
 */
#include "deals/QuanChildItems.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto QuanChildItems::fields() {
    using R = QuanChildItems;
    // The reply's "pid" is the parent area's id, so it fills bigquan_id, while "id" fills
    // smallquan_id.
    return std::tuple{
        field("id", &R::smallquan_id_), field("name", &R::name_),      field("city_id", &R::city_id_),
        field("sort", &R::sort_),       field("pid", &R::bigquan_id_),
    };
}

void QuanChildItems::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string QuanChildItems::describe() const { return describeFields("QuanChildItems", *this, fields()); }

}  // namespace norvi
