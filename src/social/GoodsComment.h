#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One rated comment, wherever comments are shown: the first comments of a goods, coupon, event or store detail
// reply and the items of the comment lists. Filled by setJson from one reply dictionary; a missing or null entry
// gives the empty text, 0 or an empty list. images[i] is the thumbnail of the photo whose full-size picture is
// oimages[i]. reply_time comes from no reply key: it stays unset unless its setter is called.
class GoodsComment {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& comment_id() const { return comment_id_; }
    void setComment_id(std::string v) { comment_id_ = std::move(v); }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& create_time_format() const { return create_time_format_; }
    void setCreate_time_format(std::string v) { create_time_format_ = std::move(v); }
    const std::optional<std::string>& reply_time() const { return reply_time_; }
    void setReply_time(std::optional<std::string> v) { reply_time_ = std::move(v); }
    float point() const { return point_; }
    void setPoint(float v) { point_ = v; }
    const std::string& time() const { return time_; }
    void setTime(std::string v) { time_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& reply_content() const { return reply_content_; }
    void setReply_content(std::string v) { reply_content_ = std::move(v); }
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    std::int32_t goods_id() const { return goods_id_; }
    void setGoods_id(std::int32_t v) { goods_id_ = v; }
    const std::vector<std::string>& images() const { return images_; }
    void setImages(std::vector<std::string> v) { images_ = std::move(v); }
    const std::vector<std::string>& oimages() const { return oimages_; }
    void setOimages(std::vector<std::string> v) { oimages_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string comment_id_;
    std::string user_name_;
    std::string content_;
    std::string create_time_format_;
    std::optional<std::string> reply_time_;
    float point_ = 0;
    std::string time_;
    std::string name_;
    std::string reply_content_;
    std::string type_;
    std::int32_t goods_id_ = 0;
    std::vector<std::string> images_;
    std::vector<std::string> oimages_;
};

}  // namespace norvi
