/*
 * Fills a deal tile from a reply dictionary and describes it, both through one key table, so a key
 * added there is both read and printed. "id" fills goods_id.
 */
#include "deals/TuanGoods.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto TuanGoods::fields() {
    using R = TuanGoods;
    return std::tuple{
        field("id", &R::goods_id_),         field("icon", &R::icon_),
        field("name", &R::name_),           field("current_price", &R::current_price_),
        field("buy_count", &R::buy_count_),
    };
}

void TuanGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanGoods::describe() const { return describeFields("TuanGoods", *this, fields()); }

}  // namespace norvi
