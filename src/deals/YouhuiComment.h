#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A comment on a discount coupon, as a coupon's own comment list would give it. Filled by setJson from one
// reply dictionary; a missing or null entry gives the empty text. create_time comes from no reply key: it
// stays 0 unless its setter is called (the time to show is create_time_format).
class YouhuiComment {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& youhui_comment_id() const { return youhui_comment_id_; }
    void setYouhui_comment_id(std::string v) { youhui_comment_id_ = std::move(v); }
    const std::string& yh_id() const { return yh_id_; }
    void setYh_id(std::string v) { yh_id_ = std::move(v); }
    const std::string& merchant_id() const { return merchant_id_; }
    void setMerchant_id(std::string v) { merchant_id_ = std::move(v); }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& youhui_title() const { return youhui_title_; }
    void setYouhui_title(std::string v) { youhui_title_ = std::move(v); }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    std::int32_t create_time() const { return create_time_; }
    void setCreate_time(std::int32_t v) { create_time_ = v; }
    const std::string& create_time_format() const { return create_time_format_; }
    void setCreate_time_format(std::string v) { create_time_format_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string youhui_comment_id_;
    std::string yh_id_;
    std::string merchant_id_;
    std::string content_;
    std::string youhui_title_;
    std::string user_name_;
    std::int32_t create_time_ = 0;
    std::string create_time_format_;
};

}  // namespace norvi
