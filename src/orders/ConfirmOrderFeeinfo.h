#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One line of the price breakdown the server computes for a checkout: a name and an amount, shown as sent.
class ConfirmOrderFeeinfo {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    const std::string& feeinfo_name() const { return feeinfo_name_; }
    void setFeeinfo_name(std::string v) { feeinfo_name_ = std::move(v); }
    // The amount as the server wrote it: a text as sent, a number with its fraction ("12.5").
    const std::string& feeinfo_value() const { return feeinfo_value_; }
    void setFeeinfo_value(std::string v) { feeinfo_value_ = std::move(v); }

private:
    static constexpr auto fields();

    std::string feeinfo_name_;
    std::string feeinfo_value_;
};

}  // namespace norvi
