#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One merchant of the store list and the nearby map's store pins.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
// distance is metres as the server computed it; 0 means the server gave none.
class MerchantList {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& preview() const { return preview_; }
    void setPreview(std::string v) { preview_ = std::move(v); }
    std::int32_t merchantId() const { return merchantId_; }
    void setMerchantId(std::int32_t v) { merchantId_ = v; }
    std::int32_t is_verify() const { return is_verify_; }
    void setIs_verify(std::int32_t v) { is_verify_ = v; }
    float avg_point() const { return avg_point_; }
    void setAvg_point(float v) { avg_point_ = v; }
    const std::string& address() const { return address_; }
    void setAddress(std::string v) { address_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    float distance() const { return distance_; }
    void setDistance(float v) { distance_ = v; }
    std::int32_t comment_count() const { return comment_count_; }
    void setComment_count(std::int32_t v) { comment_count_ = v; }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string preview_;
    std::int32_t merchantId_ = 0;
    std::int32_t is_verify_ = 0;
    float avg_point_ = 0;
    std::string address_;
    std::string name_;
    float distance_ = 0;
    std::int32_t comment_count_ = 0;
    float xpoint_ = 0;
    float ypoint_ = 0;
};

}  // namespace norvi
