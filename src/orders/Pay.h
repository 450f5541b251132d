#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orders/PayCoupon.h"

namespace norvi {

class Aliapp;
class Mwxpay;
class UPpay;
class Walipay;
class Wtenpay;

// The payment state of one order, read from the whole `payment`/`done` reply: whether it is paid, the way
// (`payment_code`) with its text, name, amount, web payment address and `config`, the order number and the
// coupons a paid order produced. The way's `config` is read into the record of the way that `class_name`
// names exactly (letter case counts); any other name makes no way record.
class Pay {
public:
    Pay();
    ~Pay();
    Pay(const Pay&);
    Pay& operator=(const Pay&);

    void setJson(const nlohmann::json& reply);
    std::string describe() const;

    // 0 unpaid, 1 paid; other values are neither.
    std::int32_t pay_status() const { return pay_status_; }
    const std::string& pay_info() const { return pay_info_; }
    const std::string& payment_name() const { return payment_name_; }
    float pay_money() const { return pay_money_; }
    // The amount as the server sent it (the money reader's text), for showing it.
    const std::string& payMoneyText() const { return payMoneyText_; }
    std::int32_t order_id() const { return order_id_; }
    const std::string& order_sn() const { return order_sn_; }
    // The way's `class_name`.
    const std::string& pay_code() const { return pay_code_; }
    // The web payment page's address; when set it is paid there, whatever the way.
    const std::string& pay_action() const { return pay_action_; }
    const std::vector<PayCoupon>& couponArray() const { return couponArray_; }

    // The way records; at most one is set.
    const std::shared_ptr<Aliapp>& aliapp() const { return aliapp_; }
    const std::shared_ptr<Mwxpay>& mwxpay() const { return mwxpay_; }
    const std::shared_ptr<Walipay>& walipay() const { return walipay_; }
    const std::shared_ptr<Wtenpay>& wtenpay() const { return wtenpay_; }
    const std::shared_ptr<UPpay>& uPpay() const { return uPpay_; }

private:
    static constexpr auto wayFields();
    static constexpr auto fields();
    void readWayRecord(const nlohmann::json& config);

    std::int32_t pay_status_ = 0;
    std::string pay_info_;
    std::string payment_name_;
    float pay_money_ = 0;
    std::string payMoneyText_;
    std::int32_t order_id_ = 0;
    std::string order_sn_;
    std::string pay_code_;
    std::string pay_action_;
    std::vector<PayCoupon> couponArray_;
    std::shared_ptr<Aliapp> aliapp_;
    std::shared_ptr<Mwxpay> mwxpay_;
    std::shared_ptr<Walipay> walipay_;
    std::shared_ptr<Wtenpay> wtenpay_;
    std::shared_ptr<UPpay> uPpay_;
};

}  // namespace norvi
