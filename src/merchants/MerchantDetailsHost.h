#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// What a section of the store detail may ask of its screen: the self-service order, the store's map and
// phone, open where a row leads, and show the rows again.
class MerchantDetailsHost {
public:
    virtual ~MerchantDetailsHost() = default;

    // The order button: the order dialog, or the sign-in screen for a signed-out user.
    virtual void takeOrderAction() = 0;
    // The address: the store's map.
    virtual void goMerchantMap() = 0;
    // The phone button of the address row.
    virtual void callMerchant() = 0;
    // A deal row (goods false) or a goods row (goods true) at the shown row.
    virtual void goGoodsDetail(int row, bool goods) = 0;
    // A coupon row at the shown row.
    virtual void goYouhuiDetail(int row) = 0;
    // An outlet.
    virtual void gotoDetailMerchant(std::int32_t merchantId) = 0;
    // The store's whole description.
    virtual void checkMerchantDiscrible() = 0;
    // The store's comments.
    virtual void goCommentListAction() = 0;
    // The photo browser over a shown comment's photos (row and index as decimal texts).
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
    // Shows the table again from the state (a fold opened or closed).
    virtual void reloadTable() = 0;
};

}  // namespace norvi
