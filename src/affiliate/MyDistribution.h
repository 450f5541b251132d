#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One goods item of the member's affiliate shop, and of the market that offers goods for it: one element of
// a reply's `item` list. Its amounts are the server's decimal texts (toMoney), shown through MoneyText.
class MyDistribution {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t distri_id() const { return distri_id_; }
    void setDistri_id(std::int32_t v) { distri_id_ = v; }
    const std::string& name() const { return name_; }
    const std::string& sub_name() const { return sub_name_; }
    const std::string& icon() const { return icon_; }
    const std::string& current_price() const { return current_price_; }
    const std::string& fx_salary() const { return fx_salary_; }
    std::int32_t fx_salary_type() const { return fx_salary_type_; }
    const std::string& fx_salary_money() const { return fx_salary_money_; }
    const std::string& share_url() const { return share_url_; }
    // 1: on sale in the member's shop; 0: taken off sale.
    std::int32_t ud_is_effect() const { return ud_is_effect_; }
    // 1: put in the shop by the system, which the member cannot take off sale.
    std::int32_t ud_type() const { return ud_type_; }
    // 0: the goods' own sale has ended.
    std::int32_t end_status() const { return end_status_; }
    std::int32_t sale_count() const { return sale_count_; }
    const std::string& sale_total() const { return sale_total_; }
    const std::string& sale_balance() const { return sale_balance_; }

private:
    static constexpr auto fields();

    std::int32_t distri_id_ = 0;
    std::string name_;
    std::string sub_name_;
    std::string icon_;
    std::string current_price_;
    std::string fx_salary_;
    std::int32_t fx_salary_type_ = 0;
    std::string fx_salary_money_;
    std::string share_url_;
    std::int32_t ud_is_effect_ = 0;
    std::int32_t ud_type_ = 0;
    std::int32_t end_status_ = 0;
    std::int32_t sale_count_ = 0;
    std::string sale_total_;
    std::string sale_balance_;
};

}  // namespace norvi
