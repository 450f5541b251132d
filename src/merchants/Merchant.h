#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class GoodsComment;
class HomeYouhui;
class MerchantDetailsImg;
class OtherMerchat;
class TuanGoods;

// One store as the store detail reply describes it, with the lists that reply carries; also the item of the
// self-service order list. The scalars and the gallery come from the reply's "store_info" dictionary, the other
// lists from the top level of the reply; the elements of "list_merchant" are read the same way. A fresh record
// has its numbers 0 and its texts and lists unset. A fill leaves unset what the reply does not carry: no
// "store_info" dictionary touches no scalar, and a list key that is missing or holds no list keeps that list as
// it was. A list key holding a list replaces the list, also when the list is empty. An unset list counts as an
// empty one wherever it is read; elements that are not dictionaries are skipped.
class Merchant {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::optional<std::string>& preview() const { return preview_; }
    void setPreview(std::optional<std::string> v) { preview_ = std::move(v); }
    std::int32_t merchant_id() const { return merchant_id_; }
    void setMerchant_id(std::int32_t v) { merchant_id_ = v; }
    std::int32_t supplier_id() const { return supplier_id_; }
    void setSupplier_id(std::int32_t v) { supplier_id_ = v; }
    std::int32_t is_verify() const { return is_verify_; }
    void setIs_verify(std::int32_t v) { is_verify_ = v; }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& brief() const { return brief_; }
    void setBrief(std::optional<std::string> v) { brief_ = std::move(v); }
    const std::optional<std::string>& address() const { return address_; }
    void setAddress(std::optional<std::string> v) { address_ = std::move(v); }
    const std::optional<std::string>& tel() const { return tel_; }
    void setTel(std::optional<std::string> v) { tel_ = std::move(v); }
    std::int32_t is_auto_order() const { return is_auto_order_; }
    void setIs_auto_order(std::int32_t v) { is_auto_order_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    float avg_point() const { return avg_point_; }
    void setAvg_point(float v) { avg_point_ = v; }
    std::int32_t distance() const { return distance_; }
    void setDistance(std::int32_t v) { distance_ = v; }
    const std::optional<std::string>& share_url() const { return share_url_; }
    void setShare_url(std::optional<std::string> v) { share_url_ = std::move(v); }
    const std::optional<std::vector<std::shared_ptr<TuanGoods>>>& ma_tuan_list() const { return ma_tuan_list_; }
    void setMa_tuan_list(std::optional<std::vector<std::shared_ptr<TuanGoods>>> v) { ma_tuan_list_ = std::move(v); }
    const std::optional<std::vector<std::shared_ptr<GoodsComment>>>& ma_comment_list() const {
        return ma_comment_list_;
    }
    void setMa_comment_list(std::optional<std::vector<std::shared_ptr<GoodsComment>>> v) {
        ma_comment_list_ = std::move(v);
    }
    const std::optional<std::vector<std::shared_ptr<Merchant>>>& list_merchant() const { return list_merchant_; }
    void setList_merchant(std::optional<std::vector<std::shared_ptr<Merchant>>> v) { list_merchant_ = std::move(v); }
    const std::optional<std::vector<std::shared_ptr<OtherMerchat>>>& other_supplier() const { return other_supplier_; }
    void setOther_supplier(std::optional<std::vector<std::shared_ptr<OtherMerchat>>> v) {
        other_supplier_ = std::move(v);
    }
    const std::optional<std::vector<std::shared_ptr<TuanGoods>>>& ma_good_list() const { return ma_good_list_; }
    void setMa_good_list(std::optional<std::vector<std::shared_ptr<TuanGoods>>> v) { ma_good_list_ = std::move(v); }
    const std::optional<std::vector<std::shared_ptr<HomeYouhui>>>& ma_youhui_list() const { return ma_youhui_list_; }
    void setMa_youhui_list(std::optional<std::vector<std::shared_ptr<HomeYouhui>>> v) {
        ma_youhui_list_ = std::move(v);
    }
    const std::optional<std::vector<std::shared_ptr<MerchantDetailsImg>>>& photo_gallery() const {
        return photo_gallery_;
    }
    void setPhoto_gallery(std::optional<std::vector<std::shared_ptr<MerchantDetailsImg>>> v) {
        photo_gallery_ = std::move(v);
    }

    // Whether the store has gallery photos: an unset gallery and an empty one both mean none.
    bool hasPhotos() const { return photo_gallery_ && !photo_gallery_->empty(); }

private:
    // The field tables, in the .cpp: the "store_info" scalars and the gallery, then the top-level lists.
    // setJson reads each from its own dictionary; describe shows both.
    static constexpr auto storeInfoFields();
    static constexpr auto listFields();

    std::optional<std::string> preview_;
    std::int32_t merchant_id_ = 0;
    std::int32_t supplier_id_ = 0;
    std::int32_t is_verify_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> brief_;
    std::optional<std::string> address_;
    std::optional<std::string> tel_;
    std::int32_t is_auto_order_ = 0;
    float xpoint_ = 0;
    float ypoint_ = 0;
    float avg_point_ = 0;
    std::int32_t distance_ = 0;
    std::optional<std::string> share_url_;
    std::optional<std::vector<std::shared_ptr<TuanGoods>>> ma_tuan_list_;
    std::optional<std::vector<std::shared_ptr<GoodsComment>>> ma_comment_list_;
    std::optional<std::vector<std::shared_ptr<Merchant>>> list_merchant_;
    std::optional<std::vector<std::shared_ptr<OtherMerchat>>> other_supplier_;
    std::optional<std::vector<std::shared_ptr<TuanGoods>>> ma_good_list_;
    std::optional<std::vector<std::shared_ptr<HomeYouhui>>> ma_youhui_list_;
    std::optional<std::vector<std::shared_ptr<MerchantDetailsImg>>> photo_gallery_;
};

}  // namespace norvi
