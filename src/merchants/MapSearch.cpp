/*
 * Lists the JSON key for each member in one table that both setJson and describe use, so a field
 * added here is read and printed alike; "id" fills map_id_, "ypoint" the latitude and "xpoint" the
 * longitude.
 */
#include "merchants/MapSearch.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MapSearch::fields() {
    using R = MapSearch;
    return std::tuple{
        field("id", &R::map_id_),     field("type", &R::type_),     field("distance", &R::distance_),
        field("icon", &R::icon_),     field("name", &R::name_),     field("supplier_name", &R::supplier_name_),
        field("ypoint", &R::ypoint_), field("xpoint", &R::xpoint_), field("address", &R::address_),
    };
}

void MapSearch::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MapSearch::describe() const { return describeFields("MapSearch", *this, fields()); }

}  // namespace norvi
