#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The record of the WeChat Pay way ("WxApp"). The pay request's values come from the nested object `ios`
// (empty when it is missing or no object); the rest of `config` is kept as the server sent it.
class Mwxpay {
public:
    void setJson(const nlohmann::json& config);
    std::string describe() const;

    const std::string& appid() const { return appid_; }
    const std::string& noncestr() const { return noncestr_; }
    const std::string& package() const { return package_; }
    const std::string& partnerid() const { return partnerid_; }
    const std::string& prepayid() const { return prepayid_; }
    const std::string& timestamp() const { return timestamp_; }
    const std::string& sign() const { return sign_; }
    const std::string& subject() const { return subject_; }
    const std::string& body() const { return body_; }
    float total_fee() const { return total_fee_; }
    const std::string& total_fee_format() const { return total_fee_format_; }
    const std::string& out_trade_no() const { return out_trade_no_; }
    const std::string& notify_url() const { return notify_url_; }
    const std::string& pay_code() const { return pay_code_; }
    const std::string& key() const { return key_; }
    const std::string& secret() const { return secret_; }
    const std::string& packagevalue() const { return packagevalue_; }

private:
    static constexpr auto iosFields();
    static constexpr auto fields();

    std::string appid_;
    std::string noncestr_;
    std::string package_;
    std::string partnerid_;
    std::string prepayid_;
    std::string timestamp_;
    std::string sign_;
    std::string subject_;
    std::string body_;
    float total_fee_ = 0;
    std::string total_fee_format_;
    std::string out_trade_no_;
    std::string notify_url_;
    std::string pay_code_;
    std::string key_;
    std::string secret_;
    std::string packagevalue_;
};

}  // namespace norvi
