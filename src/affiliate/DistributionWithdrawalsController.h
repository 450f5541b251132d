#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The affiliate centre's withdrawal tab. The fields are what openers set before showing it.
class DistributionWithdrawalsController : public ViewController {
public:
    DistributionWithdrawalsController() { setTitle(std::string("提现")); }
    std::string className() const override { return "DistributionWithdrawalsController"; }
};

}  // namespace norvi
