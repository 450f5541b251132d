/*
 * Binds the three category members to reply keys, "id" to smallcate_id_, "name" to smallcate_name_
 * and "pid" to bigcate_id_, for both setJson and describe.
 */
#include "home/TuanSearchCates.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto TuanSearchCates::fields() {
    using R = TuanSearchCates;
    return std::tuple{
        field("id", &R::smallcate_id_),
        field("name", &R::smallcate_name_),
        field("pid", &R::bigcate_id_),
    };
}

void TuanSearchCates::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanSearchCates::describe() const { return describeFields("TuanSearchCates", *this, fields()); }

}  // namespace norvi
