/*
 * Reads one order's payment reply into a Pay. The `payment_code` object is read first with its own
 * field list; then the whole reply is read with a list that also names the way's members by dotted
 * paths. Last, the class name decides which way record, if any, is built from the way's `config`.
 * Each call rebuilds that record, so a Pay that is read again never keeps an old one.
 */
#include "orders/Pay.h"

#include "core/RecordFields.h"
#include "orders/Aliapp.h"
#include "orders/Mwxpay.h"
#include "orders/UPpay.h"
#include "orders/Walipay.h"
#include "orders/Wtenpay.h"

namespace norvi {

Pay::Pay() = default;
Pay::~Pay() = default;
Pay::Pay(const Pay&) = default;
Pay& Pay::operator=(const Pay&) = default;

// Read from the reply's `payment_code` object.
constexpr auto Pay::wayFields() {
    using R = Pay;
    // `pay_money` is read twice: as a number for sums and, through readMoney, as the server's text
    // for display.
    return std::tuple{
        field("pay_info", &R::pay_info_),   field("payment_name", &R::payment_name_),
        field("pay_money", &R::pay_money_), field("pay_money", &R::payMoneyText_, readMoney),
        field("class_name", &R::pay_code_), field("pay_action", &R::pay_action_),
    };
}

constexpr auto Pay::fields() {
    using R = Pay;
    // Read after wayFields on the whole reply; describe prints this same list.
    return std::tuple{
        field("pay_status", &R::pay_status_),
        ownField("payment_code.pay_info", &R::pay_info_),
        ownField("payment_code.payment_name", &R::payment_name_),
        ownField("payment_code.pay_money", &R::pay_money_),
        field("order_id", &R::order_id_),
        field("order_sn", &R::order_sn_),
        ownField("payment_code.class_name", &R::pay_code_),
        ownField("payment_code.pay_action", &R::pay_action_),
        field("couponlist", &R::couponArray_),
    };
}

void Pay::setJson(const nlohmann::json& reply) {
    // A lasting empty object stands in for a missing or non-object `payment_code` or `config`, so
    // the reads below find no fields instead of failing.
    static const nlohmann::json noWay = nlohmann::json::object();
    const nlohmann::json* way = &noWay;
    if (reply.is_object()) {
        auto it = reply.find("payment_code");
        if (it != reply.end() && it->is_object()) way = &*it;
    }
    readFields(*this, *way, wayFields());
    readFields(*this, reply, fields());
    auto config = way->find("config");
    // Without a `config` the chosen way record is still built, from an empty object.
    readWayRecord(config != way->end() ? *config : noWay);
}

void Pay::readWayRecord(const nlohmann::json& config) {
    // All five are cleared first, so at most one record is set after each read.
    aliapp_.reset();
    mwxpay_.reset();
    walipay_.reset();
    wtenpay_.reset();
    uPpay_.reset();
    // Exact, case-sensitive match; both "Malipay" and "aliapp" build the Aliapp record.
    if (pay_code_ == "Malipay" || pay_code_ == "aliapp") {
        aliapp_ = std::make_shared<Aliapp>();
        aliapp_->setJson(config);
    } else if (pay_code_ == "WxApp") {
        mwxpay_ = std::make_shared<Mwxpay>();
        mwxpay_->setJson(config);
    } else if (pay_code_ == "walipay") {
        walipay_ = std::make_shared<Walipay>();
        walipay_->setJson(config);
    } else if (pay_code_ == "wtenpay") {
        wtenpay_ = std::make_shared<Wtenpay>();
        wtenpay_->setJson(config);
    } else if (pay_code_ == "Upacpapp") {
        uPpay_ = std::make_shared<UPpay>();
        uPpay_->setJson(config);
    }
}

std::string Pay::describe() const { return describeFields("Pay", *this, fields()); }

}  // namespace norvi
