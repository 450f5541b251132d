#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The discount-coupon detail screen. The fields are what openers set before showing it.
class YouhuiDetailController : public ViewController {
public:
    std::string className() const override { return "YouhuiDetailController"; }

    const std::optional<std::string>& youhuiId() const { return youhuiId_; }
    void setYouhuiId(std::optional<std::string> v) { youhuiId_ = std::move(v); }

private:
    std::optional<std::string> youhuiId_;
};

}  // namespace norvi
