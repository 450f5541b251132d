#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The friends' timeline.
class AllShareController : public ViewController {
public:
    std::string className() const override { return "AllShareController"; }
};

}  // namespace norvi
