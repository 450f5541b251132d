/*
 * Binds each member of a goods tile to its reply key; setJson and describe both walk this one
 * table, so a new member needs just an entry here.
 */
#include "home/TuanGoods.h"

#include "core/RecordFields.h"

namespace norvi {

// Keys and members differ in two places: "id" fills goods_id_ and "cid" fills deal_id_; both
// prices go through readMoney instead of the plain reader.
constexpr auto TuanGoods::fields() {
    using R = TuanGoods;
    return std::tuple{
        field("id", &R::goods_id_),
        field("cid", &R::deal_id_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("distance", &R::distance_),
        field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
        field("brief", &R::brief_),
        field("icon", &R::icon_),
        field("buy_count", &R::buy_count_),
        field("origin_price", &R::origin_price_, readMoney),
        field("current_price", &R::current_price_, readMoney),
        field("auto_order", &R::auto_order_),
        field("is_today", &R::is_today_),
        field("is_hot", &R::is_hot_),
        ownField("is_lottery", &R::is_lottery_),
        field("deal_score", &R::deal_score_),
    };
}

void TuanGoods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string TuanGoods::describe() const { return describeFields("TuanGoods", *this, fields()); }

}  // namespace norvi
