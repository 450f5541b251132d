#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/ViewController.h"
#include "widgets/MyZBarDelegate.h"

namespace norvi {

// The pay-at-shop merchant list. It opens the scanner on the merchant road and hears the shop found.
class MerchantList2Controller : public ViewController, public MyZBarDelegate {
public:
    std::string className() const override { return "MerchantList2Controller"; }

    // The reply of the scanner's merchant lookup.
    void autoOrder(const nlohmann::json& reply) override;
};

}  // namespace norvi
