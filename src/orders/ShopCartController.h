#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The cart, root of the shell's cart tab. Its list and requests come with the cart screens.
class ShopCartController : public ViewController {
public:
    std::string className() const override { return "ShopCartController"; }
};

}  // namespace norvi
