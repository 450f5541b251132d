#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A member whom the listed member referred: one element of a referral list's `list`.
class DistributionRecommend {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    // The member's id: whose referrals the next level down lists. 0: none known.
    std::int32_t r_id() const { return r_id_; }
    const std::string& user_name() const { return user_name_; }
    // The commission the signed-in member earned from this member, as the server wrote it.
    const std::string& money() const { return money_; }

private:
    static constexpr auto fields();

    std::int32_t r_id_ = 0;
    std::string user_name_;
    std::string money_;
};

}  // namespace norvi
