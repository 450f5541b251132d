#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orders/OrderGoods.h"

namespace norvi {

// One order of the order lists: its number, states, totals and texts, and its goods lines in reply order.
// The server's `status` text is what the user reads; the client only acts on the numeric states.
class Order {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // Sent as `id` of the cancel request; the unpaid-order checkout takes it as decimal text.
    std::int32_t order_id() const { return order_id_; }
    void setOrder_id(std::int32_t v) { order_id_ = v; }
    const std::string& order_sn() const { return order_sn_; }
    void setOrder_sn(std::string v) { order_sn_ = std::move(v); }
    // 0 and 1 steer the goods-line actions; the paid list offers deleting only when it is not 0.
    std::int32_t order_status() const { return order_status_; }
    void setOrder_status(std::int32_t v) { order_status_ = v; }
    // 0 lets the unpaid list offer cancelling; 2 lets goods lines offer refunds.
    std::int32_t pay_status() const { return pay_status_; }
    void setPay_status(std::int32_t v) { pay_status_ = v; }
    const std::string& create_time() const { return create_time_; }
    void setCreate_time(std::string v) { create_time_ = std::move(v); }
    float pay_amount() const { return pay_amount_; }
    void setPay_amount(float v) { pay_amount_ = v; }
    float total_price() const { return total_price_; }
    void setTotal_price(float v) { total_price_ = v; }
    // The amounts as the server wrote them (empty when not sent as a number or text): what the list shows.
    const std::string& payAmountText() const { return payAmountText_; }
    const std::string& totalPriceText() const { return totalPriceText_; }
    // Number of goods items in the order (key `c`).
    std::int32_t cNum() const { return cNum_; }
    void setCNum(std::int32_t v) { cNum_ = v; }
    const std::string& status() const { return status_; }
    void setStatus(std::string v) { status_ = std::move(v); }
    const std::vector<OrderGoods>& order_goods() const { return order_goods_; }
    void setOrder_goods(std::vector<OrderGoods> v) { order_goods_ = std::move(v); }

private:
    static constexpr auto fields();

    std::int32_t order_id_ = 0;
    std::string order_sn_;
    std::int32_t order_status_ = 0;
    std::int32_t pay_status_ = 0;
    std::string create_time_;
    float pay_amount_ = 0;
    std::string payAmountText_;
    float total_price_ = 0;
    std::string totalPriceText_;
    std::int32_t cNum_ = 0;
    std::string status_;
    std::vector<OrderGoods> order_goods_;
};

}  // namespace norvi
