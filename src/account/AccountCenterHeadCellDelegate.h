#pragma once

namespace norvi {

// What the account centre's head row asks of its screen.
class AccountCenterHeadCellDelegate {
public:
    virtual ~AccountCenterHeadCellDelegate() = default;
    virtual void goMyCoupon() = 0;
    virtual void goMyYouhui() = 0;
    virtual void goUserCenter() = 0;
    virtual void changeHeadImg() = 0;
};

}  // namespace norvi
