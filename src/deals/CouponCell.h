#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;

// A voucher row laid out around a QR picture: a 120-point picture centred near the top and the password
// line under it. No screen shows it and it has no filling method; whoever uses it sets its views.
class CouponCell : public TableViewCell {
public:
    CouponCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CouponCell"; }

    const std::shared_ptr<ImageView>& qrcodeImg() const { return qrcodeImg_; }
    const std::shared_ptr<Label>& lbl_coupon_pwd() const { return lbl_coupon_pwd_; }
    // Declared for a title and a time line, never made: null.
    const std::shared_ptr<Label>& lbl_coupon_title() const { return lbl_coupon_title_; }
    const std::shared_ptr<Label>& lbl_coupon_time() const { return lbl_coupon_time_; }

private:
    std::shared_ptr<ImageView> qrcodeImg_;
    std::shared_ptr<Label> lbl_coupon_pwd_;
    std::shared_ptr<Label> lbl_coupon_title_;
    std::shared_ptr<Label> lbl_coupon_time_;
};

}  // namespace norvi
