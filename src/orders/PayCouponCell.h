#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class PayCoupon;

// A group-buy coupon row of the paid payment page (150 points high): the "验证码:" caption, the coupon's QR
// code picture ("nopic.png" until it has loaded) and its password under it.
class PayCouponCell : public TableViewCell {
public:
    static constexpr const char* kReuseId = "PayCouponCell";
    static constexpr double kRowHeight = 150;

    PayCouponCell();
    std::string className() const override { return "PayCouponCell"; }

    void setCellContent(const PayCoupon& coupon);

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& qrcodeImg() const { return qrcodeImg_; }
    const std::shared_ptr<Label>& passwordLabel() const { return passwordLabel_; }

private:
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> qrcodeImg_;
    std::shared_ptr<Label> passwordLabel_;
};

}  // namespace norvi
