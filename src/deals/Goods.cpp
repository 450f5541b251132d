/*
 * Ties each Goods member to its reply key in a single table. setJson and describe both walk that
 * one table, so a key added there is read and described alike. isSelected sits in the table as
 * ownField, since no reply key fills it.
 */
#include "deals/Goods.h"

#include "core/RecordFields.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsOther.h"
#include "deals/OtherMerchat.h"
#include "social/GoodsComment.h"

namespace norvi {

constexpr auto Goods::fields() {
    using R = Goods;
    return std::tuple{
        field("id", &R::goods_id_),
        field("name", &R::name_),
        field("sub_name", &R::sub_name_),
        field("brief", &R::brief_),
        field("share_content", &R::share_content_),
        field("share_url", &R::share_url_),
        field("city_name", &R::city_name_),
        field("icon", &R::image_),
        field("buy_count", &R::buy_count_),
        field("time_status", &R::time_status_),
        field("begin_time", &R::begin_time_),
        field("now_time", &R::now_time_),
        field("end_time", &R::end_time_),
        field("origin_price", &R::ori_price_, readMoney),
        field("current_price", &R::cur_price_, readMoney),
        field("discount", &R::discount_),
        field("distance", &R::distance_),
        field("ori_price_format", &R::ori_price_format_),
        field("cur_price_format", &R::cur_price_format_),
        field("address", &R::address_),
        field("num_unit", &R::num_unit_),
        field("limit_num", &R::limit_num_),
        field("has_attr", &R::has_attr_),
        field("has_mcod", &R::has_mcod_),
        field("has_cart", &R::has_cart_),
        field("change_cart_request_server", &R::change_cart_request_server_),
        field("has_delivery", &R::has_delivery_),
        field("notes", &R::notes_),
        field("description", &R::goods_desc_),
        field("saving_format", &R::saving_format_),
        field("sp_location_id", &R::sp_location_id_),
        field("sp_tel", &R::sp_tel_),
        field("sp_detail", &R::sp_detail_),
        field("supplier_location_list", &R::other_supplier_),
        field("avg_point", &R::point_),
        field("buy_type", &R::buy_type_),
        field("return_score_show", &R::return_score_show_),
        field("images", &R::gallery_),
        field("oimages", &R::big_gallery_),
        field("deal_attr", &R::attrsArray_),
        field("dp_list", &R::commentArray_),
        field("dp_count", &R::message_count_),
        field("deal_tags", &R::goodsOtherArray_),
        ownField("isSelected", &R::isSelected_),
    };
}

// Each key in the table is read from dict; the header states what missing or null entries give.
void Goods::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Goods::describe() const { return describeFields("Goods", *this, fields()); }

}  // namespace norvi
