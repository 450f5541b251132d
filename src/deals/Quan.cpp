/*
 * Fills an area from its reply dictionary and describes it, both through one table that maps "id"
 * to quan_id and "name" to name.
 */
#include "deals/Quan.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Quan::fields() {
    using R = Quan;
    return std::tuple{
        field("id", &R::quan_id_),
        field("name", &R::name_),
    };
}

void Quan::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Quan::describe() const { return describeFields("Quan", *this, fields()); }

}  // namespace norvi
