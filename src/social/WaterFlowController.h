#pragma once

#include <cstdint>

#include "platform/ui/ViewController.h"

namespace norvi {

// A member's photo album as a waterfall of shares.
class WaterFlowController : public ViewController {
public:
    std::string className() const override { return "WaterFlowController"; }

    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }

private:
    std::int32_t uid_ = 0;
};

}  // namespace norvi
