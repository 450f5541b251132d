#pragma once

namespace norvi {

// Told when a claim button of the coupon detail is tapped: the owner claims the coupon.
class YouhuiDetailCell0Delegate {
public:
    virtual ~YouhuiDetailCell0Delegate() = default;
    virtual void receiveAction() = 0;
};

}  // namespace norvi
