/*
 * Builds a coupon row of the paid payment page: a caption, a QR code picture and a centered
 * password line, all laid out once at the main screen's width. setCellContent then fills the
 * picture and the password from one coupon.
 */
#include "orders/PayCouponCell.h"

#include "core/MyTool.h"
#include "orders/PayCoupon.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

// The shared look of the caption and password labels: a 15-point system font in dark grey.
std::shared_ptr<Label> couponRowLabel(const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(15));
    label->setTextColor(Color::gray(0.24, 1));
    return label;
}

}  // namespace

PayCouponCell::PayCouponCell() : TableViewCell(Style::Default, kReuseId) {
    const double w = Screen::main().bounds().width();
    setFrame(Rect(0, 0, w, kRowHeight));
    setBackgroundColor(Color::clear());
    setSelectionStyle(SelectionStyle::None);
    titleLabel_ = couponRowLabel(Rect(16, 10, w - 32, 21));
    titleLabel_->setText("验证码:");
    // A fixed 100-point square at x 110, which is centered on a 320-point-wide screen: (320 − 100)
    // / 2 = 110.
    qrcodeImg_ = std::make_shared<ImageView>(Rect(110, 10, 100, 100));
    passwordLabel_ = couponRowLabel(Rect(0, 120, w, 21));
    passwordLabel_->setTextAlignment(TextAlignment::Center);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(qrcodeImg_);
    contentView()->addSubview(passwordLabel_);
}

void PayCouponCell::setCellContent(const PayCoupon& coupon) {
    // The placeholder is passed on every fill, so a reused row starts from it instead of keeping
    // another coupon's picture.
    MyTool::downloadImage(coupon.qrcode(), Image::named("nopic.png"), qrcodeImg_);
    passwordLabel_->setText("密码：" + coupon.password());
}

}  // namespace norvi
