/*
 * Reads a supplier group from "supplier" and "goods_list", with supplier_id listed through
 * ownField instead of field. setJson and describe share the one fields() table, so they list the
 * same keys.
 */
#include "orders/ConfirmOrderGoods.h"

#include "core/RecordFields.h"
#include "orders/ShopCart.h"

namespace norvi {

constexpr auto ConfirmOrderGoods::fields() {
    using R = ConfirmOrderGoods;
    return std::tuple{
        ownField("supplier_id", &R::supplier_id_),
        field("supplier", &R::supplier_),
        field("goods_list", &R::goods_list_),
    };
}

void ConfirmOrderGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string ConfirmOrderGoods::describe() const { return describeFields("ConfirmOrderGoods", *this, fields()); }

}  // namespace norvi
