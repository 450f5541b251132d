#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A discount coupon the member has claimed, as the member's coupon list gives it.
class MyYouhuiList {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& yh_id() const { return yh_id_; }
    void setYh_id(std::string v) { yh_id_ = std::move(v); }
    const std::string& yh_title() const { return yh_title_; }
    void setYh_title(std::string v) { yh_title_ = std::move(v); }
    const std::string& yh_logo() const { return yh_logo_; }
    void setYh_logo(std::string v) { yh_logo_ = std::move(v); }
    // The claimed coupon's expiry, as display text.
    const std::string& yl_create_time_format() const { return yl_create_time_format_; }
    void setYl_create_time_format(std::string v) { yl_create_time_format_ = std::move(v); }
    // The claimed coupon's serial number.
    const std::string& yl_sn() const { return yl_sn_; }
    void setYl_sn(std::string v) { yl_sn_ = std::move(v); }
    const std::string& yh_content() const { return yh_content_; }
    void setYh_content(std::string v) { yh_content_ = std::move(v); }
    const std::string& yh_info() const { return yh_info_; }
    void setYh_info(std::string v) { yh_info_ = std::move(v); }
    const std::string& qrcode() const { return qrcode_; }
    void setQrcode(std::string v) { qrcode_ = std::move(v); }

private:
    static constexpr auto fields();

    std::string yh_id_;
    std::string yh_title_;
    std::string yh_logo_;
    std::string yl_create_time_format_;
    std::string yl_sn_;
    std::string yh_content_;
    std::string yh_info_;
    std::string qrcode_;
};

}  // namespace norvi
