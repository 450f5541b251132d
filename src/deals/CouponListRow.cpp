/*
 * Lays out one voucher-list row once from the screen width: a picture on the left, then the title
 * and two captioned values stacked at fixed heights. setCellContent writes the deal name, end time
 * and password, starts the icon load, and returns the fixed row height. The static makeCaption
 * makes the grey caption label that the detail rows also use.
 */
#include "deals/CouponListRow.h"

#include "deals/Coupon.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// Matches the 90 points the list controller gives each row.
constexpr double kCouponRowHeight = 90;

}  // namespace

CouponListRow::CouponListRow(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    const auto& content = contentView();
    img_image_ = homerow::makePicture(Rect(10, 10, 100, 70));
    content->addSubview(img_image_);
    lbl_coupon_title_ = homerow::makeLabel(Rect(120, 8, W - 130, 21), 15, Color::gray(0.24));
    content->addSubview(lbl_coupon_title_);
    content->addSubview(makeCaption(Rect(120, 36, 65, 21), "有效期至：", 13));
    lbl_coupon_sn_ = homerow::makeLabel(Rect(185, 36, W - 195, 21), 13, homerow::accentColor());
    content->addSubview(lbl_coupon_sn_);
    content->addSubview(makeCaption(Rect(120, 60, 65, 21), "密码：", 13));
    lbl_coupon_msg_ = homerow::makeLabel(Rect(185, 60, W - 195, 21), 13, homerow::accentColor());
    content->addSubview(lbl_coupon_msg_);
    // The line runs from 89.4 to 89.9, inside the 90-point row.
    content->addSubview(homerow::makeLine(Rect(0, 89.4, W, 0.5)));
}

// The text is set once here, so captions are fixed labels; values are separate labels filled
// later.
std::shared_ptr<Label> CouponListRow::makeCaption(const Rect& frame, const char* text, double fontSize) {
    auto caption = homerow::makeLabel(frame, fontSize, Color::gray(0.6));
    caption->setText(text);
    return caption;
}

// The row index is ignored. The answer is the same 90 for every coupon, whatever its text.
double CouponListRow::setCellContent(const Coupon& coupon, int) {
    lbl_coupon_title_->setText(coupon.dealName());
    lbl_coupon_sn_->setText(coupon.endTime());
    lbl_coupon_msg_->setText(coupon.couponPw());
    homerow::loadPicture(img_image_, coupon.dealIcon());
    return kCouponRowHeight;
}

}  // namespace norvi
