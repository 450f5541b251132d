#pragma once

#include <string>

#include "orders/RefundScreen.h"

namespace norvi {

// The complaint that a shipped goods line did not arrive ("没收到货"): the goods row and the reason box.
class NoTakeDeliveryController : public RefundScreen {
public:
    NoTakeDeliveryController();
    std::string className() const override { return "NoTakeDeliveryController"; }

protected:
    ServerCall loadCall() const override;
    ServerCall submitCall() const override;
};

}  // namespace norvi
