/*
 * Reads a sort option's name and code from reply keys of the same names, through one field table
 * that setJson and describe share.
 */
#include "deals/GoodsSorting.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto GoodsSorting::fields() {
    using R = GoodsSorting;
    return std::tuple{
        field("name", &R::name_),
        field("code", &R::code_),
    };
}

void GoodsSorting::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsSorting::describe() const { return describeFields("GoodsSorting", *this, fields()); }

}  // namespace norvi
