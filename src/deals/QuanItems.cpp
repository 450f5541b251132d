/*
 * Fills a business-area entry, sub-areas included, from a reply dictionary and describes it, both
 * through one key table.
 */
#include "deals/QuanItems.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto QuanItems::fields() {
    using R = QuanItems;
    // "quan_sub" holds the list of sub-area dictionaries, each read into a QuanChildItems.
    return std::tuple{
        field("id", &R::bigquan_id_), field("name", &R::name_), field("city_id", &R::city_id_),
        field("sort", &R::sort_),     field("pid", &R::pid_),   field("quan_sub", &R::quan_sub_),
    };
}

void QuanItems::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string QuanItems::describe() const { return describeFields("QuanItems", *this, fields()); }

}  // namespace norvi
