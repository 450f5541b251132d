#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Coupon;
class ImageView;
class Label;

// The voucher detail's second row: when the voucher was used or until when it is valid, its password and
// the QR picture the server made for it (loaded from its address; the client draws no code itself).
class CouponDetailCell2 : public TableViewCell {
public:
    static constexpr double kHeight = 230;

    CouponDetailCell2(Style style, std::string reuseIdentifier);
    std::string className() const override { return "CouponDetailCell2"; }

    void setCellContent(const Coupon& coupon);

    const std::shared_ptr<Label>& lbl_coupon_msg_title() const { return lbl_coupon_msg_title_; }
    const std::shared_ptr<Label>& lbl_coupon_msg() const { return lbl_coupon_msg_; }
    const std::shared_ptr<Label>& lbl_coupon_pwd() const { return lbl_coupon_pwd_; }
    const std::shared_ptr<ImageView>& qrcodeImg() const { return qrcodeImg_; }

private:
    std::shared_ptr<Label> lbl_coupon_msg_title_;
    std::shared_ptr<Label> lbl_coupon_msg_;
    std::shared_ptr<Label> lbl_coupon_pwd_;
    std::shared_ptr<ImageView> qrcodeImg_;
};

}  // namespace norvi
