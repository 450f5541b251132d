#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// The goods line that the refund and not-received screens show in their goods row: the `item` of their load
// replies, with the fields the row reads. Numbers sent as texts read as numbers.
class RefundGoods {
public:
    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    // The goods line's server id (its order_goods_id).
    std::int32_t order_goods_id() const { return order_goods_id_; }
    std::int32_t deal_id() const { return deal_id_; }
    // Address of the goods picture.
    const std::string& deal_icon() const { return deal_icon_; }
    // The line's display name.
    const std::string& sub_name() const { return sub_name_; }
    std::int32_t number() const { return number_; }
    // Price of one item and of the line, in yuan.
    float unit_price() const { return unit_price_; }
    float total_price() const { return total_price_; }

private:
    static constexpr auto fields();

    std::int32_t order_goods_id_ = 0;
    std::int32_t deal_id_ = 0;
    std::string deal_icon_;
    std::string sub_name_;
    std::int32_t number_ = 0;
    float unit_price_ = 0;
    float total_price_ = 0;
};

}  // namespace norvi
