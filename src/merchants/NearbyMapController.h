#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The map of what is near the user: deals (myType 0), events (1), discount coupons (2) or stores (3). The lists'
// map buttons open it with the kind they list.
class NearbyMapController : public ViewController {
public:
    std::string className() const override { return "NearbyMapController"; }

    std::int32_t myType() const { return myType_; }
    void setMyType(std::int32_t v) { myType_ = v; }

private:
    std::int32_t myType_ = 0;
};

}  // namespace norvi
