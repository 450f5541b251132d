#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One goods item of the member's shop page: one element of the reply's `deal_list`. Its prices are the
// server's decimal texts (toMoney), shown through MoneyText.
class DistributionShop {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t ds_id() const { return ds_id_; }
    const std::string& name() const { return name_; }
    const std::string& icon_157() const { return icon_157_; }
    const std::string& icon_85() const { return icon_85_; }
    const std::string& origin_price() const { return origin_price_; }
    const std::string& current_price() const { return current_price_; }

private:
    static constexpr auto fields();

    std::int32_t ds_id_ = 0;
    std::string name_;
    std::string icon_157_;
    std::string icon_85_;
    std::string origin_price_;
    std::string current_price_;
};

}  // namespace norvi
