#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A comment on a store with the price the writer paid on average.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
class MerchantComment {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t comment_id() const { return comment_id_; }
    void setComment_id(std::int32_t v) { comment_id_ = v; }
    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& create_time() const { return create_time_; }
    void setCreate_time(std::string v) { create_time_ = std::move(v); }
    const std::string& time() const { return time_; }
    void setTime(std::string v) { time_ = std::move(v); }
    float point() const { return point_; }
    void setPoint(float v) { point_ = v; }
    float avg_price() const { return avg_price_; }
    void setAvg_price(float v) { avg_price_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t comment_id_ = 0;
    std::string user_name_;
    std::string content_;
    std::string create_time_;
    std::string time_;
    float point_ = 0;
    float avg_price_ = 0;
};

}  // namespace norvi
