/*
 * Fills one attribute option from a reply dictionary and describes it, both driven by one field
 * table. Only the price entry goes through readMoney instead of the plain read.
 */
#include "deals/GoodsAttrList.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto GoodsAttrList::fields() {
    using R = GoodsAttrList;
    return std::tuple{
        field("id", &R::attr_list_id_),
        field("name", &R::attr_list_name_),
        field("price", &R::attr_list_price_, readMoney),
    };
}

void GoodsAttrList::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsAttrList::describe() const { return describeFields("GoodsAttrList", *this, fields()); }

}  // namespace norvi
