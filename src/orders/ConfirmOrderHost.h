#pragma once

#include <memory>
#include <string>

namespace norvi {

class Label;
class ShopCart;
class View;

// A choice row's view: a grey text beside the row's title and a hairline under it. The address row's grows
// to two rows' height when an address is known.
struct ConfirmOrderChoiceView {
    std::shared_ptr<View> view;
    std::shared_ptr<Label> label;
    std::shared_ptr<View> line;
};

// The views a checkout's rows carry, built once by the screen.
struct ConfirmOrderRowViews {
    ConfirmOrderChoiceView address, deliveryWay, coupon;
    std::shared_ptr<View> message, headPay, headBalancePay, submit;
};

// What a checkout's sections ask of their screen: what a row's tap does, and the few answers that differ
// between checkout screens (whether the voucher and message rows show, the voucher row's title, the payment
// logo's placeholder).
class ConfirmOrderHost {
public:
    // The sections after the goods, counted from the first of them.
    enum Fixed {
        kTopSpacer = 0,
        kAddress,
        kDeliveryWay,
        kVoucher,
        kMessage,
        kPaySpacer,
        kPayWays,
        kBalanceSpacer,
        kBalance,
        kFeeSpacer,
        kFees,
        kSubmit,
        kFixedCount,
    };

    virtual ~ConfirmOrderHost() = default;

    virtual void goodsTapped(const ShopCart& line) = 0;
    virtual void addressTapped() = 0;
    virtual void deliveryWayTapped() = 0;
    virtual void voucherTapped() = 0;
    virtual void payWayTapped(int row) = 0;
    virtual void balanceTapped() = 0;

    virtual bool voucherRowShown() const = 0;
    virtual bool messageRowShown() const = 0;
    // The voucher row's own title.
    virtual std::string voucherTitle() const = 0;
    // The picture a payment way's logo shows until it has loaded (empty: none).
    virtual std::string payLogoPlaceholder() const { return "nopic.png"; }
};

}  // namespace norvi
