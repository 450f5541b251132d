/*
 * Fills one goods attribute from a reply dictionary and describes it in one line. Both walk the
 * same field table, so a field added to the table is read and described alike.
 */
#include "deals/GoodsAttr.h"

#include "core/RecordFields.h"
#include "deals/GoodsAttrList.h"

namespace norvi {

constexpr auto GoodsAttr::fields() {
    using R = GoodsAttr;
    return std::tuple{
        field("id", &R::attr_id_),
        field("name", &R::attr_name_),
        ownField("isSelected", &R::isSelected_),
        ownField("selectedIndex", &R::selectedIndex_),
        field("attr_list", &R::goodsAttrList_),
    };
}

void GoodsAttr::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string GoodsAttr::describe() const { return describeFields("GoodsAttr", *this, fields()); }

}  // namespace norvi
