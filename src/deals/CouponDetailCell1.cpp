/*
 * Builds the voucher detail's first row once, at a fixed layout taken from the screen width, and
 * fills it from a coupon each time the row shows. setCellContent only writes the title and starts
 * the picture load, so it needs the views the constructor made.
 */
#include "deals/CouponDetailCell1.h"

#include "deals/Coupon.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

CouponDetailCell1::CouponDetailCell1(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    setSelectionStyle(SelectionStyle::None);
    img_image_ = homerow::makePicture(Rect(10, 10, 110, 80));
    contentView()->addSubview(img_image_);
    lbl_coupon_title_ = homerow::makeLabel(Rect(130, 10, W - 140, 40), 16, Color::gray(0.24));
    lbl_coupon_title_->setNumberOfLines(2);
    contentView()->addSubview(lbl_coupon_title_);
    // The line starts at kHeight - 0.5 = 99.5 and is 0.5 tall, so it ends exactly at the 100-point
    // row's bottom edge.
    contentView()->addSubview(homerow::makeLine(Rect(0, kHeight - 0.5, W, 0.5)));
}

void CouponDetailCell1::setCellContent(const Coupon& coupon) {
    lbl_coupon_title_->setText(coupon.dealName());
    homerow::loadPicture(img_image_, coupon.dealIcon());
}

}  // namespace norvi
