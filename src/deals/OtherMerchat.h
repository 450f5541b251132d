#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One outlet of a merchant, as the outlet lists of the store, goods and coupon detail replies give it.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text or 0.
// distance is metres as the server sent them, fraction kept (the store record keeps whole metres).
class OtherMerchat {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& preview() const { return preview_; }
    void setPreview(std::string v) { preview_ = std::move(v); }
    std::int32_t merchant_id() const { return merchant_id_; }
    void setMerchant_id(std::int32_t v) { merchant_id_ = v; }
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
    const std::string& tel() const { return tel_; }
    void setTel(std::string v) { tel_ = std::move(v); }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string preview_;
    std::int32_t merchant_id_ = 0;
    std::int32_t is_verify_ = 0;
    float avg_point_ = 0;
    std::string address_;
    std::string name_;
    float distance_ = 0;
    std::string tel_;
    float xpoint_ = 0;
    float ypoint_ = 0;
};

}  // namespace norvi
