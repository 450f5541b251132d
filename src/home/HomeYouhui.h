#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A discount coupon summary, the list record of coupons across the client. Its id stays text. Filled once by setJson
// from a reply dictionary; a missing or null entry gives the empty text or 0.
class HomeYouhui {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& youhuiId() const { return youhuiId_; }
    void setYouhuiId(std::string v) { youhuiId_ = std::move(v); }
    const std::string& youhuiImg() const { return youhuiImg_; }
    void setYouhuiImg(std::string v) { youhuiImg_ = std::move(v); }
    const std::string& youhuiTitle() const { return youhuiTitle_; }
    void setYouhuiTitle(std::string v) { youhuiTitle_ = std::move(v); }
    float distance() const { return distance_; }
    void setDistance(float v) { distance_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    const std::string& content() const { return content_; }
    void setContent(std::string v) { content_ = std::move(v); }
    const std::string& api_address() const { return api_address_; }
    void setApi_address(std::string v) { api_address_ = std::move(v); }
    const std::string& begin_time() const { return begin_time_; }
    void setBegin_time(std::string v) { begin_time_ = std::move(v); }
    std::int32_t down_count() const { return down_count_; }
    void setDown_count(std::int32_t v) { down_count_ = v; }
    std::int32_t youhui_type() const { return youhui_type_; }
    void setYouhui_type(std::int32_t v) { youhui_type_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string youhuiId_;
    std::string youhuiImg_;
    std::string youhuiTitle_;
    float distance_ = 0;
    float xpoint_ = 0;
    float ypoint_ = 0;
    std::string content_;
    std::string api_address_;
    std::string begin_time_;
    std::int32_t down_count_ = 0;
    std::int32_t youhui_type_ = 0;
};

}  // namespace norvi
