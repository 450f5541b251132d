#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One group-buy coupon of a goods line, as the coupon refund lists it (an element of `coupon_list`).
class RefundCoupon {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // The coupon's id; a ticked coupon is sent as its decimal text.
    std::int32_t coupon_id() const { return coupon_id_; }
    // The coupon's serial.
    const std::string& password() const { return password_; }
    std::int32_t deal_type() const { return deal_type_; }
    // A time line and a state line, shown as they come.
    const std::string& time_str() const { return time_str_; }
    const std::string& status_str() const { return status_str_; }
    // Not 0: the coupon may be ticked for refund.
    std::int32_t is_refund() const { return is_refund_; }

private:
    static constexpr auto fields();

    std::int32_t coupon_id_ = 0;
    std::string password_;
    std::int32_t deal_type_ = 0;
    std::string time_str_;
    std::string status_str_;
    std::int32_t is_refund_ = 0;
};

}  // namespace norvi
