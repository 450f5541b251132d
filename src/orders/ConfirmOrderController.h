#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// Checkout: turns the settled server cart into an order. Openers set nothing; it loads the cart itself.
class ConfirmOrderController : public ViewController {
public:
    std::string className() const override { return "ConfirmOrderController"; }
};

}  // namespace norvi
