#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// What a section of the coupon detail may ask of its screen: claim the coupon, open where a row leads, and
// show the rows again.
class YouhuiDetailHost {
public:
    virtual ~YouhuiDetailHost() = default;

    // Claims the coupon (signed out: the sign-in screen).
    virtual void receiveAction() = 0;
    // A store of the coupon.
    virtual void gotoDetailMerchant(std::int32_t merchantId) = 0;
    // The photo browser over a comment's photos (row and index as decimal texts).
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
    // The coupon's whole comment list.
    virtual void goCommentList() = 0;
    // Shows the table again from the state (the fold opened or closed).
    virtual void reloadTable() = 0;
};

}  // namespace norvi
