#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The cart, root of the shell's cart tab. Its list and requests come with the cart screens.
class ShopCartController : public ViewController {
public:
    std::string className() const override { return "ShopCartController"; }

    // 1 when the cart is opened right after an add from the goods detail.
    std::int32_t isFromGoodsDetail() const { return isFromGoodsDetail_; }
    void setIsFromGoodsDetail(std::int32_t v) { isFromGoodsDetail_ = v; }

private:
    std::int32_t isFromGoodsDetail_ = 0;
};

}  // namespace norvi
