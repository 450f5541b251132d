#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One entry of the member's earnings log: one element of the log's `list`, shown as the server wrote it.
class DistributionMoneyLog {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& create_time() const { return create_time_; }
    const std::string& money() const { return money_; }
    // The description; may run over several lines.
    const std::string& log() const { return log_; }

private:
    static constexpr auto fields();

    std::string create_time_;
    std::string money_;
    std::string log_;
};

}  // namespace norvi
