#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One goods line of an order as the order lists, the refund screen and the not-received screen receive it.
// Its delivery, receipt, refund and comment states decide which follow-ups the order line cell offers.
class OrderGoods {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // The line's server id: every per-line request sends it as `item_id`.
    std::int32_t order_goods_id() const { return order_goods_id_; }
    void setOrder_goods_id(std::int32_t v) { order_goods_id_ = v; }
    // The goods' id: opens the goods page and is what a comment is about.
    std::int32_t deal_id() const { return deal_id_; }
    void setDeal_id(std::int32_t v) { deal_id_ = v; }
    const std::string& deal_icon() const { return deal_icon_; }
    void setDeal_icon(std::string v) { deal_icon_ = std::move(v); }
    // Kept with the line; screens show sub_name.
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }
    const std::string& sub_name() const { return sub_name_; }
    void setSub_name(std::string v) { sub_name_ = std::move(v); }
    std::int32_t number() const { return number_; }
    void setNumber(std::int32_t v) { number_ = v; }
    float unit_price() const { return unit_price_; }
    void setUnit_price(float v) { unit_price_ = v; }
    float total_price() const { return total_price_; }
    void setTotal_price(float v) { total_price_ = v; }
    // The prices as the server wrote them (empty when not sent as a number or text): what the rows show.
    const std::string& unitPriceText() const { return unitPriceText_; }
    const std::string& totalPriceText() const { return totalPriceText_; }
    // The user's comment on the line; 1 or more: already commented.
    std::int32_t dp_id() const { return dp_id_; }
    void setDp_id(std::int32_t v) { dp_id_ = v; }
    // Group-buy coupons of the line already used.
    std::int32_t consume_count() const { return consume_count_; }
    void setConsume_count(std::int32_t v) { consume_count_ = v; }
    // 0 not shipped, 1 shipped, 5 delivered as group-buy coupons; other values offer no delivery action.
    std::int32_t delivery_status() const { return delivery_status_; }
    void setDelivery_status(std::int32_t v) { delivery_status_ = v; }
    // 0 receipt not confirmed, 1 received, 2 not-received complaint under way.
    std::int32_t is_arrival() const { return is_arrival_; }
    void setIs_arrival(std::int32_t v) { is_arrival_ = v; }
    // 1: the line may be refunded.
    std::int32_t is_refund() const { return is_refund_; }
    void setIs_refund(std::int32_t v) { is_refund_ = v; }
    // 0 none asked, 1 being handled, 2 refunded, 3 refused.
    std::int32_t refund_status() const { return refund_status_; }
    void setRefund_status(std::int32_t v) { refund_status_ = v; }

private:
    static constexpr auto fields();

    std::int32_t order_goods_id_ = 0;
    std::int32_t deal_id_ = 0;
    std::string deal_icon_;
    std::string name_;
    std::string sub_name_;
    std::int32_t number_ = 0;
    float unit_price_ = 0;
    std::string unitPriceText_;
    float total_price_ = 0;
    std::string totalPriceText_;
    std::int32_t dp_id_ = 0;
    std::int32_t consume_count_ = 0;
    std::int32_t delivery_status_ = 0;
    std::int32_t is_arrival_ = 0;
    std::int32_t is_refund_ = 0;
    std::int32_t refund_status_ = 0;
};

}  // namespace norvi
