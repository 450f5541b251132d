#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The record of the Alipay ways ("Malipay", "aliapp"): the payment values the server signed. The app
// is handed the order text and its signature; the rest is kept as the server sent it.
class Aliapp {
public:
    // Fills the record from the way's `config` dictionary (anything else leaves it empty).
    void setJson(const nlohmann::json& config);
    std::string describe() const;

    const std::string& subject() const { return subject_; }
    const std::string& body() const { return body_; }
    float total_fee() const { return total_fee_; }
    const std::string& total_fee_format() const { return total_fee_format_; }
    const std::string& out_trade_no() const { return out_trade_no_; }
    const std::string& notify_url() const { return notify_url_; }
    const std::string& payment_type() const { return payment_type_; }
    const std::string& service() const { return service_; }
    const std::string& _input_charset() const { return _input_charset_; }
    const std::string& partner() const { return partner_; }
    const std::string& seller_id() const { return seller_id_; }
    const std::string& pay_code() const { return pay_code_; }
    const std::string& order_spec() const { return order_spec_; }
    const std::string& sign() const { return sign_; }
    const std::string& sign_type() const { return sign_type_; }

private:
    static constexpr auto fields();

    std::string subject_;
    std::string body_;
    float total_fee_ = 0;
    std::string total_fee_format_;
    std::string out_trade_no_;
    std::string notify_url_;
    std::string payment_type_;
    std::string service_;
    std::string _input_charset_;
    std::string partner_;
    std::string seller_id_;
    std::string pay_code_;
    std::string order_spec_;
    std::string sign_;
    std::string sign_type_;
};

}  // namespace norvi
