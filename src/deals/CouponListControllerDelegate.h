#pragma once

namespace norvi {

class Coupon;

// Told when a row of the member's voucher list is tapped: the owner shows the voucher.
class CouponListControllerDelegate {
public:
    virtual ~CouponListControllerDelegate() = default;
    virtual void goto_coupon_detail(const Coupon& /*coupon*/) {}
};

}  // namespace norvi
