#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The complaint that a shipped goods line did not arrive.
class NoTakeDeliveryController : public ViewController {
public:
    std::string className() const override { return "NoTakeDeliveryController"; }

    // The goods line's order_goods_id as decimal text.
    const std::string& item_id() const { return item_id_; }
    void setItem_id(std::string v) { item_id_ = std::move(v); }

private:
    std::string item_id_;
};

}  // namespace norvi
