#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One group-buy coupon a paid order produced: its password and the address of its QR code picture.
class PayCoupon {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    const std::string& password() const { return password_; }
    const std::string& qrcode() const { return qrcode_; }

private:
    static constexpr auto fields();

    std::string password_;
    std::string qrcode_;
};

}  // namespace norvi
