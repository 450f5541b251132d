#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One picture of a share, possibly linked to a deal, goods, coupon, event or an outside shop's goods (`type`).
// The thumbnail height is derived from the full picture's proportions when the server sends none; the price
// shown is `price_format`, `price` stays 0.
class ShareItem {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    std::int32_t item_id() const { return item_id_; }
    void setItem_id(std::int32_t v) { item_id_ = v; }
    std::int32_t img_width() const { return img_width_; }
    void setImg_width(std::int32_t v) { img_width_ = v; }
    std::int32_t img_height() const { return img_height_; }
    void setImg_height(std::int32_t v) { img_height_ = v; }
    std::int32_t small_width() const { return small_width_; }
    void setSmall_width(std::int32_t v) { small_width_ = v; }
    std::int32_t small_height() const { return small_height_; }
    void setSmall_height(std::int32_t v) { small_height_ = v; }
    std::int32_t data_id() const { return data_id_; }
    void setData_id(std::int32_t v) { data_id_ = v; }
    float price() const { return price_; }
    void setPrice(float v) { price_ = v; }
    const std::string& img() const { return img_; }
    void setImg(std::string v) { img_ = std::move(v); }
    // "g", "sharetuan", "sharegoods", "sharebyouhui", "sharefyouhui", "shareevent"; anything else: a plain photo.
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& taoke_url() const { return taoke_url_; }
    void setTaoke_url(std::string v) { taoke_url_ = std::move(v); }
    const std::string& server_code() const { return server_code_; }
    void setServer_code(std::string v) { server_code_ = std::move(v); }
    const std::string& goods_url() const { return goods_url_; }
    void setGoods_url(std::string v) { goods_url_ = std::move(v); }
    const std::string& price_format() const { return price_format_; }
    void setPrice_format(std::string v) { price_format_ = std::move(v); }
    const std::string& small_img() const { return small_img_; }
    void setSmall_img(std::string v) { small_img_ = std::move(v); }

    // Whether the picture links to an item (one of the six link types).
    bool isLinked() const;

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t share_id_ = 0;
    std::int32_t item_id_ = 0;
    std::int32_t img_width_ = 0;
    std::int32_t img_height_ = 0;
    std::int32_t small_width_ = 0;
    std::int32_t small_height_ = 0;
    std::int32_t data_id_ = 0;
    float price_ = 0;
    std::string img_;
    std::string type_;
    std::string name_;
    std::string taoke_url_;
    std::string server_code_;
    std::string goods_url_;
    std::string price_format_;
    std::string small_img_;
};

}  // namespace norvi
