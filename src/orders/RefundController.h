#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The refund request for one goods line of an order, or for chosen group-buy coupons of it.
class RefundController : public ViewController {
public:
    std::string className() const override { return "RefundController"; }

    // The goods line's order_goods_id as decimal text.
    const std::string& item_id() const { return item_id_; }
    void setItem_id(std::string v) { item_id_ = std::move(v); }

    // 1 when the line is delivered as group-buy coupons, else 0.
    std::int32_t goodsType() const { return goodsType_; }
    void setGoodsType(std::int32_t v) { goodsType_ = v; }

private:
    std::string item_id_;
    std::int32_t goodsType_ = 0;
};

}  // namespace norvi
