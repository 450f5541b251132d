#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in user's affiliate shop page. The fields are what openers set before showing it.
class DistributionShopController : public ViewController {
public:
    std::string className() const override { return "DistributionShopController"; }
};

}  // namespace norvi
