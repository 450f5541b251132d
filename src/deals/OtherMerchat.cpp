/*
 * Reads one outlet record from a reply dictionary and prints it, both through one table pairing
 * each reply key with a member. The server's "id" lands in merchant_id and "tel" lands in tel.
 */
#include "deals/OtherMerchat.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto OtherMerchat::fields() {
    using R = OtherMerchat;
    return std::tuple{
        field("preview", &R::preview_),     field("id", &R::merchant_id_),  field("is_verify", &R::is_verify_),
        field("avg_point", &R::avg_point_), field("address", &R::address_), field("name", &R::name_),
        field("distance", &R::distance_),   field("tel", &R::tel_),         field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
    };
}

void OtherMerchat::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string OtherMerchat::describe() const { return describeFields("OtherMerchat", *this, fields()); }

}  // namespace norvi
