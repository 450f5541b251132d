/*
 * Reads a one-level filter entry's id and name from the reply's "id" and "name" keys, through the
 * field table shared by setJson and describe.
 */
#include "deals/ListCate.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ListCate::fields() {
    using R = ListCate;
    return std::tuple{
        field("id", &R::cate_id_),
        field("name", &R::cate_name_),
    };
}

void ListCate::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ListCate::describe() const { return describeFields("ListCate", *this, fields()); }

}  // namespace norvi
