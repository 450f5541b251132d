#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The screen of an existing order, from which it is completed and paid. Openers set the order's id before
// showing it: the self-service order opens it with the order the server has just made.
class OrderDetailController : public ViewController {
public:
    std::string className() const override { return "OrderDetailController"; }

    // The order's id as the server's text.
    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }

private:
    std::string orderId_;
};

}  // namespace norvi
