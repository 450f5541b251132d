#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The affiliate centre's market tab. The fields are what openers set before showing it.
class MarketDistributionController : public ViewController {
public:
    MarketDistributionController() { setTitle(std::string("市场")); }
    std::string className() const override { return "MarketDistributionController"; }
};

}  // namespace norvi
