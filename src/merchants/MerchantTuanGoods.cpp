/*
 * Reads a store deal from one reply dictionary and describes it on one line. Both come from a
 * single field table that pairs each reply key with a member, the key "id" feeding goods_id_. A
 * pair added to the table is read by setJson and printed by describe.
 */
#include "merchants/MerchantTuanGoods.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto MerchantTuanGoods::fields() {
    using R = MerchantTuanGoods;
    return std::tuple{
        field("id", &R::goods_id_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("origin_price", &R::origin_price_),
        field("current_price", &R::current_price_),
        field("discount", &R::discount_),
        field("save_price", &R::save_price_),
        field("img", &R::img_),
    };
}

void MerchantTuanGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string MerchantTuanGoods::describe() const { return describeFields("MerchantTuanGoods", *this, fields()); }

}  // namespace norvi
