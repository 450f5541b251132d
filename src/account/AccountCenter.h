#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The signed-in user's summary that the account centre shows in its head row: name, balance, points, the
// counts of vouchers and discount coupons, and the avatar's address. Missing or null keys read as "" or 0.
class AccountCenter {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    const std::string& user_name() const { return user_name_; }
    void setUser_name(std::string v) { user_name_ = std::move(v); }
    // The balance as the server formats it; a number is shown in its shortest decimal form.
    const std::string& user_money_format() const { return user_money_format_; }
    void setUser_money_format(std::string v) { user_money_format_ = std::move(v); }
    std::int32_t user_score() const { return user_score_; }
    void setUser_score(std::int32_t v) { user_score_ = v; }
    std::int32_t coupon_count() const { return coupon_count_; }
    void setCoupon_count(std::int32_t v) { coupon_count_ = v; }
    std::int32_t youhui_count() const { return youhui_count_; }
    void setYouhui_count(std::int32_t v) { youhui_count_ = v; }
    const std::string& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::string v) { user_avatar_ = std::move(v); }

private:
    static constexpr auto fields();

    std::string user_name_;
    std::string user_money_format_;
    std::int32_t user_score_ = 0;
    std::int32_t coupon_count_ = 0;
    std::int32_t youhui_count_ = 0;
    std::string user_avatar_;
};

}  // namespace norvi
