#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// The shares that mention the signed-in member.
class AtmeController : public ViewController {
public:
    std::string className() const override { return "AtmeController"; }
};

}  // namespace norvi
