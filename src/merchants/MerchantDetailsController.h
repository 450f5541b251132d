#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The merchant detail screen. The fields are what openers set before showing it.
class MerchantDetailsController : public ViewController {
public:
    std::string className() const override { return "MerchantDetailsController"; }

    std::int32_t merchantId() const { return merchantId_; }
    void setMerchantId(std::int32_t v) { merchantId_ = v; }

private:
    std::int32_t merchantId_ = 0;
};

}  // namespace norvi
