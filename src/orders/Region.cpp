/*
 * Binds the region list's "id", "pid" and "name" keys to Region's fields once; both JSON reading
 * and describing walk that binding.
 */
#include "orders/Region.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Region::fields() {
    using R = Region;
    return std::tuple{
        field("id", &R::region_id_),
        field("pid", &R::pid_),
        field("name", &R::name_),
    };
}

void Region::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }
std::string Region::describe() const { return describeFields("Region", *this, fields()); }

}  // namespace norvi
