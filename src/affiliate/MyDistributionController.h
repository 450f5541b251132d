#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The affiliate centre's my-shop tab. The fields are what openers set before showing it.
class MyDistributionController : public ViewController {
public:
    MyDistributionController() { setTitle(std::string("我的")); }
    std::string className() const override { return "MyDistributionController"; }
};

}  // namespace norvi
