/*
 * Maps Brand's five fields to their reply keys in one table; setJson reads through that table and
 * describe prints through it, so both follow any change to it.
 */
#include "merchants/Brand.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Brand::fields() {
    using R = Brand;
    return std::tuple{
        field("id", &R::brand_id_), field("is_checked", &R::is_checked_), field("name", &R::name_),
        field("logo", &R::logo_),   field("dy_count", &R::dy_count_),
    };
}

void Brand::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Brand::describe() const { return describeFields("Brand", *this, fields()); }

}  // namespace norvi
