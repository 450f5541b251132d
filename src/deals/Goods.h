/*
 * Holds one goods record as plain members, each with its own getter and setter. The field table in
 * the .cpp links the members to reply keys for setJson and describe. Each setter takes its value
 * by value and moves it in, so passing an rvalue copies nothing more.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// Only named here: the lists hold shared pointers to these records, so their definitions are
// needed only in the .cpp.
class GoodsAttr;
class GoodsComment;
class GoodsOther;
class OtherMerchat;

// The full record of one deal, goods or score-goods item as the goods detail reply describes it (the goods' keys
// sit at the top level of that reply), also used for each accessory offered for combined purchase. Filled by
// setJson; a missing or null entry gives the empty text or 0. The id stays text. Every list is read afresh by each
// fill, in reply order: a missing key or a value that is no list gives an empty list, an element that is not a
// dictionary is skipped. Prices are yuan, times whole seconds of the server's clock. isSelected comes from no
// reply key: the screen ticks an accessory with it.
class Goods {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& goods_id() const { return goods_id_; }
    void setGoods_id(std::string v) { goods_id_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& sub_name() const { return sub_name_; }
    void setSub_name(std::string v) { sub_name_ = std::move(v); }
    const std::string& brief() const { return brief_; }
    void setBrief(std::string v) { brief_ = std::move(v); }
    const std::string& share_content() const { return share_content_; }
    void setShare_content(std::string v) { share_content_ = std::move(v); }
    const std::string& share_url() const { return share_url_; }
    void setShare_url(std::string v) { share_url_ = std::move(v); }
    const std::string& city_name() const { return city_name_; }
    void setCity_name(std::string v) { city_name_ = std::move(v); }
    // Filled from the reply's "icon" key.
    const std::string& image() const { return image_; }
    void setImage(std::string v) { image_ = std::move(v); }
    std::int32_t buy_count() const { return buy_count_; }
    void setBuy_count(std::int32_t v) { buy_count_ = v; }
    std::int32_t time_status() const { return time_status_; }
    void setTime_status(std::int32_t v) { time_status_ = v; }
    // The times are 32-bit whole seconds; now_time is read from the reply like the other two, not
    // from the device.
    std::int32_t begin_time() const { return begin_time_; }
    void setBegin_time(std::int32_t v) { begin_time_ = v; }
    std::int32_t now_time() const { return now_time_; }
    void setNow_time(std::int32_t v) { now_time_ = v; }
    std::int32_t end_time() const { return end_time_; }
    void setEnd_time(std::int32_t v) { end_time_ = v; }
    // The prices are the server's decimal texts (toMoney): shown and added up through MoneyText.
    const std::string& ori_price() const { return ori_price_; }
    void setOri_price(std::string v) { ori_price_ = std::move(v); }
    const std::string& cur_price() const { return cur_price_; }
    void setCur_price(std::string v) { cur_price_ = std::move(v); }
    // A float taken from "discount" as it stands; no derivation from the prices happens here.
    float discount() const { return discount_; }
    void setDiscount(float v) { discount_ = v; }
    std::int32_t distance() const { return distance_; }
    void setDistance(std::int32_t v) { distance_ = v; }
    // The "_format" texts are kept apart from the prices and are not computed from them.
    const std::string& ori_price_format() const { return ori_price_format_; }
    void setOri_price_format(std::string v) { ori_price_format_ = std::move(v); }
    const std::string& cur_price_format() const { return cur_price_format_; }
    void setCur_price_format(std::string v) { cur_price_format_ = std::move(v); }
    const std::string& address() const { return address_; }
    void setAddress(std::string v) { address_ = std::move(v); }
    const std::string& num_unit() const { return num_unit_; }
    void setNum_unit(std::string v) { num_unit_ = std::move(v); }
    std::int32_t limit_num() const { return limit_num_; }
    void setLimit_num(std::int32_t v) { limit_num_ = v; }
    // These flags are 32-bit ints copied from the reply, 0 when absent; nothing in this class
    // gives meaning to their values.
    std::int32_t has_attr() const { return has_attr_; }
    void setHas_attr(std::int32_t v) { has_attr_ = v; }
    std::int32_t has_mcod() const { return has_mcod_; }
    void setHas_mcod(std::int32_t v) { has_mcod_ = v; }
    std::int32_t has_cart() const { return has_cart_; }
    void setHas_cart(std::int32_t v) { has_cart_ = v; }
    std::int32_t change_cart_request_server() const { return change_cart_request_server_; }
    void setChange_cart_request_server(std::int32_t v) { change_cart_request_server_ = v; }
    std::int32_t has_delivery() const { return has_delivery_; }
    void setHas_delivery(std::int32_t v) { has_delivery_ = v; }
    const std::string& notes() const { return notes_; }
    void setNotes(std::string v) { notes_ = std::move(v); }
    // Filled from the reply's "description" key.
    const std::string& goods_desc() const { return goods_desc_; }
    void setGoods_desc(std::string v) { goods_desc_ = std::move(v); }
    const std::string& saving_format() const { return saving_format_; }
    void setSaving_format(std::string v) { saving_format_ = std::move(v); }
    // The three sp_ texts come from the keys of the same names.
    const std::string& sp_location_id() const { return sp_location_id_; }
    void setSp_location_id(std::string v) { sp_location_id_ = std::move(v); }
    const std::string& sp_tel() const { return sp_tel_; }
    void setSp_tel(std::string v) { sp_tel_ = std::move(v); }
    const std::string& sp_detail() const { return sp_detail_; }
    void setSp_detail(std::string v) { sp_detail_ = std::move(v); }
    // Filled from "supplier_location_list", one record per dictionary element.
    const std::vector<std::shared_ptr<OtherMerchat>>& other_supplier() const { return other_supplier_; }
    void setOther_supplier(std::vector<std::shared_ptr<OtherMerchat>> v) { other_supplier_ = std::move(v); }
    // Filled from "avg_point" as a float.
    float point() const { return point_; }
    void setPoint(float v) { point_ = v; }
    std::int32_t buy_type() const { return buy_type_; }
    void setBuy_type(std::int32_t v) { buy_type_ = v; }
    std::int32_t return_score_show() const { return return_score_show_; }
    void setReturn_score_show(std::int32_t v) { return_score_show_ = v; }
    // Both galleries are lists of text: gallery from "images", big_gallery from "oimages"; the two
    // lists need not have the same length.
    const std::vector<std::string>& gallery() const { return gallery_; }
    void setGallery(std::vector<std::string> v) { gallery_ = std::move(v); }
    const std::vector<std::string>& big_gallery() const { return big_gallery_; }
    void setBig_gallery(std::vector<std::string> v) { big_gallery_ = std::move(v); }
    // Filled from "deal_attr".
    const std::vector<std::shared_ptr<GoodsAttr>>& attrsArray() const { return attrsArray_; }
    void setAttrsArray(std::vector<std::shared_ptr<GoodsAttr>> v) { attrsArray_ = std::move(v); }
    // Filled from "dp_list"; message_count below comes from "dp_count" and may differ from this
    // list's size.
    const std::vector<std::shared_ptr<GoodsComment>>& commentArray() const { return commentArray_; }
    void setCommentArray(std::vector<std::shared_ptr<GoodsComment>> v) { commentArray_ = std::move(v); }
    std::int32_t message_count() const { return message_count_; }
    void setMessage_count(std::int32_t v) { message_count_ = v; }
    // Filled from "deal_tags".
    const std::vector<std::shared_ptr<GoodsOther>>& goodsOtherArray() const { return goodsOtherArray_; }
    void setGoodsOtherArray(std::vector<std::shared_ptr<GoodsOther>> v) { goodsOtherArray_ = std::move(v); }
    // Starts false, and reading a reply does not touch it.
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool v) { isSelected_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    // A new record starts with empty texts, zero numbers and empty lists, the same values a
    // missing key gives.
    std::string goods_id_;
    std::string name_;
    std::string sub_name_;
    std::string brief_;
    std::string share_content_;
    std::string share_url_;
    std::string city_name_;
    std::string image_;
    std::int32_t buy_count_ = 0;
    std::int32_t time_status_ = 0;
    std::int32_t begin_time_ = 0;
    std::int32_t now_time_ = 0;
    std::int32_t end_time_ = 0;
    // Kept as text, not as a float.
    std::string ori_price_;
    std::string cur_price_;
    float discount_ = 0;
    std::int32_t distance_ = 0;
    std::string ori_price_format_;
    std::string cur_price_format_;
    std::string address_;
    std::string num_unit_;
    std::int32_t limit_num_ = 0;
    std::int32_t has_attr_ = 0;
    std::int32_t has_mcod_ = 0;
    std::int32_t has_cart_ = 0;
    std::int32_t change_cart_request_server_ = 0;
    std::int32_t has_delivery_ = 0;
    std::string notes_;
    std::string goods_desc_;
    std::string saving_format_;
    std::string sp_location_id_;
    std::string sp_tel_;
    std::string sp_detail_;
    // Shared pointers: copying a Goods shares these sub-records instead of copying them.
    std::vector<std::shared_ptr<OtherMerchat>> other_supplier_;
    float point_ = 0;
    std::int32_t buy_type_ = 0;
    std::int32_t return_score_show_ = 0;
    std::vector<std::string> gallery_;
    std::vector<std::string> big_gallery_;
    std::vector<std::shared_ptr<GoodsAttr>> attrsArray_;
    std::vector<std::shared_ptr<GoodsComment>> commentArray_;
    std::int32_t message_count_ = 0;
    std::vector<std::shared_ptr<GoodsOther>> goodsOtherArray_;
    // Starts false on each new record.
    bool isSelected_ = false;
};

}  // namespace norvi
