#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The record of the "wtenpay" way: read and kept; nothing in the client pays with it. Its key arrives as
// `key` and is kept as `rsa_private`.
class Wtenpay {
public:
    // Fills the record from the way's `config` dictionary (anything else leaves it empty).
    void setJson(const nlohmann::json& config);
    std::string describe() const;

    const std::string& out_trade_no() const { return out_trade_no_; }
    const std::string& subject() const { return subject_; }
    const std::string& body() const { return body_; }
    float total_fee() const { return total_fee_; }
    const std::string& total_fee_format() const { return total_fee_format_; }
    const std::string& notify_url() const { return notify_url_; }
    const std::string& partner() const { return partner_; }
    const std::string& rsa_private() const { return rsa_private_; }
    const std::string& order_spec() const { return order_spec_; }
    const std::string& sign() const { return sign_; }
    const std::string& sign_type() const { return sign_type_; }

private:
    static constexpr auto fields();

    std::string out_trade_no_;
    std::string subject_;
    std::string body_;
    float total_fee_ = 0;
    std::string total_fee_format_;
    std::string notify_url_;
    std::string partner_;
    std::string rsa_private_;
    std::string order_spec_;
    std::string sign_;
    std::string sign_type_;
};

}  // namespace norvi
