#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class GoodsComment;
class OtherMerchat;

// One discount coupon as its detail reply describes it. The coupon's own fields come from the reply's
// "youhui_info" dictionary, the other stores where it can be used ("other_supplier_location") and its first
// comments ("dp_list") from the top level of the reply. A fresh record has its texts and lists unset and its
// numbers 0. A fill leaves unset what the reply does not carry: without a "youhui_info" dictionary no field
// of the coupon is touched, and a list key that is missing or holds no list keeps that list as it was; a list
// key holding a list replaces the list, also when the list is empty. The client applies none of the counts,
// limits or times: whether a member may claim the coupon is the server's answer to the claim.
class Youhui {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    using Outlets = std::vector<std::shared_ptr<OtherMerchat>>;
    using Comments = std::vector<std::shared_ptr<GoodsComment>>;

    const std::optional<std::string>& youhui_id() const { return youhui_id_; }
    void setYouhui_id(std::optional<std::string> v) { youhui_id_ = std::move(v); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& icon() const { return icon_; }
    void setIcon(std::optional<std::string> v) { icon_ = std::move(v); }
    const std::optional<std::string>& begin_time() const { return begin_time_; }
    void setBegin_time(std::optional<std::string> v) { begin_time_ = std::move(v); }
    const std::optional<std::string>& end_time() const { return end_time_; }
    void setEnd_time(std::optional<std::string> v) { end_time_ = std::move(v); }
    const std::optional<std::string>& last_time() const { return last_time_; }
    void setLast_time(std::optional<std::string> v) { last_time_ = std::move(v); }
    const std::optional<std::string>& last_time_format() const { return last_time_format_; }
    void setLast_time_format(std::optional<std::string> v) { last_time_format_ = std::move(v); }
    std::int32_t expire_day() const { return expire_day_; }
    void setExpire_day(std::int32_t v) { expire_day_ = v; }
    std::int32_t total_num() const { return total_num_; }
    void setTotal_num(std::int32_t v) { total_num_ = v; }
    std::int32_t is_effect() const { return is_effect_; }
    void setIs_effect(std::int32_t v) { is_effect_ = v; }
    std::int32_t user_count() const { return user_count_; }
    void setUser_count(std::int32_t v) { user_count_ = v; }
    std::int32_t user_limit() const { return user_limit_; }
    void setUser_limit(std::int32_t v) { user_limit_ = v; }
    std::int32_t score_limit() const { return score_limit_; }
    void setScore_limit(std::int32_t v) { score_limit_ = v; }
    std::int32_t point_limit() const { return point_limit_; }
    void setPoint_limit(std::int32_t v) { point_limit_ = v; }
    const std::optional<std::string>& supplier_info_name() const { return supplier_info_name_; }
    void setSupplier_info_name(std::optional<std::string> v) { supplier_info_name_ = std::move(v); }
    float avg_point() const { return avg_point_; }
    void setAvg_point(float v) { avg_point_ = v; }
    // The description and the use notice, as HTML.
    const std::optional<std::string>& descri() const { return descri_; }
    void setDescri(std::optional<std::string> v) { descri_ = std::move(v); }
    const std::optional<std::string>& use_notice() const { return use_notice_; }
    void setUse_notice(std::optional<std::string> v) { use_notice_ = std::move(v); }
    const std::optional<std::string>& share_url() const { return share_url_; }
    void setShare_url(std::optional<std::string> v) { share_url_ = std::move(v); }
    const std::optional<Outlets>& list_merchant() const { return list_merchant_; }
    void setList_merchant(std::optional<Outlets> v) { list_merchant_ = std::move(v); }
    const std::optional<Comments>& commentArray() const { return commentArray_; }
    void setCommentArray(std::optional<Comments> v) { commentArray_ = std::move(v); }

private:
    // The field tables, in the .cpp: the coupon's own fields (read from "youhui_info") and the lists.
    static constexpr auto infoFields();
    static constexpr auto listFields();

    std::optional<std::string> youhui_id_;
    std::optional<std::string> name_;
    std::optional<std::string> icon_;
    std::optional<std::string> begin_time_;
    std::optional<std::string> end_time_;
    std::optional<std::string> last_time_;
    std::optional<std::string> last_time_format_;
    std::int32_t expire_day_ = 0;
    std::int32_t total_num_ = 0;
    std::int32_t is_effect_ = 0;
    std::int32_t user_count_ = 0;
    std::int32_t user_limit_ = 0;
    std::int32_t score_limit_ = 0;
    std::int32_t point_limit_ = 0;
    std::optional<std::string> supplier_info_name_;
    float avg_point_ = 0;
    std::optional<std::string> descri_;
    std::optional<std::string> use_notice_;
    std::optional<std::string> share_url_;
    std::optional<Outlets> list_merchant_;
    std::optional<Comments> commentArray_;
};

}  // namespace norvi
