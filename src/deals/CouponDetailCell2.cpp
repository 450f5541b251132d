/*
 * Builds the voucher detail's second row at fixed offsets from the top. It holds a caption and
 * value for the voucher's date, a fixed password caption with the password in the accent colour,
 * and a centred square QR picture. setCellContent chooses the date caption and value from the
 * coupon's use time and remaining validity, then sets the password and starts the QR load. The
 * views are made once, so each fill overwrites all three texts and the picture.
 */
#include "deals/CouponDetailCell2.h"

#include "deals/Coupon.h"
#include "deals/CouponListRow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

CouponDetailCell2::CouponDetailCell2(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    setSelectionStyle(SelectionStyle::None);
    const auto& content = contentView();
    // The caption gets no text here. setCellContent sets it on every fill, so a reused row never
    // keeps an earlier voucher's caption.
    lbl_coupon_msg_title_ = homerow::makeLabel(Rect(10, 10, 75, 21), 14, Color::gray(0.6));
    content->addSubview(lbl_coupon_msg_title_);
    lbl_coupon_msg_ = homerow::makeLabel(Rect(85, 10, W - 95, 21), 14, Color::gray(0.24));
    content->addSubview(lbl_coupon_msg_);
    content->addSubview(CouponListRow::makeCaption(Rect(10, 36, 75, 21), "密码：", 14));
    lbl_coupon_pwd_ = homerow::makeLabel(Rect(85, 36, W - 95, 21), 14, homerow::accentColor());
    content->addSubview(lbl_coupon_pwd_);
    // Centred across the screen: on a 320-point screen x = (320 - 150) / 2 = 85. The bottom at 216
    // stays above the line at 229.5.
    qrcodeImg_ = homerow::makePicture(Rect((W - 150) / 2, 66, 150, 150));
    qrcodeImg_->setContentMode(ContentMode::ScaleAspectFit);
    content->addSubview(qrcodeImg_);
    content->addSubview(homerow::makeLine(Rect(0, kHeight - 0.5, W, 0.5)));
}

void CouponDetailCell2::setCellContent(const Coupon& coupon) {
    // A used voucher tells when it was used; an unused one until when it is valid, or, once no validity is
    // left, the date it ended.
    if (!coupon.useTime().empty()) {
        lbl_coupon_msg_title_->setText("使用时间：");
        lbl_coupon_msg_->setText(coupon.useTime());
    } else if (coupon.lessTime() > 0) {
        lbl_coupon_msg_title_->setText("有效期至：");
        lbl_coupon_msg_->setText(coupon.endTime());
    } else {
        // With no use time and lessTime() at 0 or below, the end time is shown under the same
        // caption as a real use time.
        lbl_coupon_msg_title_->setText("使用时间：");
        lbl_coupon_msg_->setText(coupon.endTime());
    }
    lbl_coupon_pwd_->setText(coupon.couponPw());
    homerow::loadPicture(qrcodeImg_, coupon.qrcode());
}

}  // namespace norvi
