#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in user's collected deals and goods, coupons and events.
class MyCollectionController : public ViewController {
public:
    std::string className() const override { return "MyCollectionController"; }
};

}  // namespace norvi
