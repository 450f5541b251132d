#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The nearby-members screen. The fields are what openers set before showing it.
class FriendController : public ViewController {
public:
    std::string className() const override { return "FriendController"; }
};

}  // namespace norvi
