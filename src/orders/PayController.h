#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The payment page of one order the server has already created.
class PayController : public ViewController {
public:
    std::string className() const override { return "PayController"; }

    // The order's id as decimal text, set between creation and push.
    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }

private:
    std::string orderId_;
};

}  // namespace norvi
