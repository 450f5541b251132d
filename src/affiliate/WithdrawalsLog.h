#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One of the member's withdrawal requests: one element of the withdrawal log's `list`.
class WithdrawalsLog {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t log_id() const { return log_id_; }
    const std::string& money() const { return money_; }
    const std::string& create_time() const { return create_time_; }
    // 0: under review; 1: paid.
    std::int32_t is_paid() const { return is_paid_; }
    // 0: to the account balance; 1: to a bank card.
    std::int32_t type() const { return type_; }

private:
    static constexpr auto fields();

    std::int32_t log_id_ = 0;
    std::string money_;
    std::string create_time_;
    std::int32_t is_paid_ = 0;
    std::int32_t type_ = 0;
};

}  // namespace norvi
