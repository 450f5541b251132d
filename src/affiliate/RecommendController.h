#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The affiliate centre's referrals tab. The fields are what openers set before showing it.
class RecommendController : public ViewController {
public:
    RecommendController() { setTitle(std::string("推荐")); }
    std::string className() const override { return "RecommendController"; }
};

}  // namespace norvi
