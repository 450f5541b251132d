/*
 * Lays out a voucher row: a QR picture centred near the top and a password label under it. Only
 * the views are made here; their contents are set from outside.
 */
#include "deals/CouponCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

CouponCell::CouponCell(Style style, std::string reuseIdentifier) : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    qrcodeImg_ = std::make_shared<ImageView>(Rect(0, 0, 120, 120));
    qrcodeImg_->setClipsToBounds(true);
    qrcodeImg_->setContentMode(ContentMode::ScaleAspectFit);
    // Centring a 120-point picture at y 70 places it from y 10 to 130, above the label at y 140.
    qrcodeImg_->setCenter(Point(W / 2, 70));
    contentView()->addSubview(qrcodeImg_);
    // The label spans the whole screen width.
    lbl_coupon_pwd_ = homerow::makeLabel(Rect(0, 140, W, 21), 15, Color::gray(0.24));
    contentView()->addSubview(lbl_coupon_pwd_);
}

}  // namespace norvi
