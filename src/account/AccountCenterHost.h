#pragma once

#include <string>

namespace norvi {

// What the account centre's sections ask of their screen: where the head row's four taps lead, and the screen
// a row opens by its section number as text (any other text opens nothing).
class AccountCenterHost {
public:
    virtual ~AccountCenterHost() = default;

    virtual void goMyCoupon() = 0;
    virtual void goMyYouhui() = 0;
    virtual void goUserCenter() = 0;
    virtual void changeHeadImg() = 0;
    virtual void goItemDetail(const std::string& rowStr) = 0;
};

}  // namespace norvi
