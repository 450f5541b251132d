/*
 * Fills a goods record with its pricing (origin, current, saved and discount) from a reply
 * dictionary and describes it.
 */
#include "deals/TuanGoods2.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto TuanGoods2::fields() {
    using R = TuanGoods2;
    // setJson and describe both walk this table, so a key added here is read and printed alike.
    // "id" fills goods_id.
    return std::tuple{
        field("id", &R::goods_id_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("origin_price", &R::origin_price_),
        field("current_price", &R::current_price_),
        field("discount", &R::discount_),
        field("save_price", &R::save_price_),
    };
}

void TuanGoods2::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanGoods2::describe() const { return describeFields("TuanGoods2", *this, fields()); }

}  // namespace norvi
