/*
 * Builds the voucher detail's shop row at fixed offsets: a heading and rule, the shop name, and
 * captioned telephone and address labels, with a line at the 170-point row's bottom.
 * setCellContent writes the three texts, then resizes the address label to the size its text
 * needs. That size is capped at as many lines as fit in kAddressMaxHeight. The width for that
 * measure is fixed once in the constructor and kept in addrWidth_, so the constructor runs first
 * and any number of fills may follow.
 */
#include "deals/CouponDetailCell3.h"

#include <algorithm>
#include <cmath>

#include "deals/Coupon.h"
#include "deals/CouponListRow.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

CouponDetailCell3::CouponDetailCell3(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    setSelectionStyle(SelectionStyle::None);
    const auto& content = contentView();
    content->addSubview(CouponListRow::makeCaption(Rect(10, 10, W - 20, 21), "商家信息", 14));
    content->addSubview(homerow::makeLine(Rect(10, 40, W - 20, 0.5)));
    lbl_sp_name_ = homerow::makeLabel(Rect(10, 50, W - 20, 21), 15, Color::gray(0.24));
    content->addSubview(lbl_sp_name_);
    content->addSubview(CouponListRow::makeCaption(Rect(10, 80, 45, 21), "电话：", 14));
    lbl_sp_tel_ = homerow::makeLabel(Rect(55, 80, W - 65, 21), 14, Color::gray(0.4));
    content->addSubview(lbl_sp_tel_);
    content->addSubview(CouponListRow::makeCaption(Rect(10, 108, 45, 21), "地址：", 14));
    // Kept apart from the label's frame, which setCellContent overwrites. Every fill therefore
    // measures against the same W - 65, which is 255 on a 320-point screen.
    addrWidth_ = W - 65;
    lbl_sp_addr_ = homerow::makeLabel(Rect(55, 110, addrWidth_, 21), 14, Color::gray(0.4));
    // Zero lines puts no line limit on the label; its height is set by the measured frame below.
    lbl_sp_addr_->setNumberOfLines(0);
    lbl_sp_addr_->setLineBreakMode(LineBreakMode::WordWrap);
    content->addSubview(lbl_sp_addr_);
    content->addSubview(homerow::makeLine(Rect(0, kHeight - 0.5, W, 0.5)));
}

void CouponDetailCell3::setCellContent(const Coupon& coupon) {
    lbl_sp_name_->setText(coupon.spName());
    lbl_sp_tel_->setText(coupon.spTel());
    lbl_sp_addr_->setText(coupon.spAddress());
    // The address takes the lines it needs that fit in 50 points, measured within the width the row gave
    // it (not the width of an earlier, shorter address).
    const Font& font = lbl_sp_addr_->font();
    // For a 17-point line height, floor(50 / 17) = 2 lines. A line height above 50 would give 0,
    // which std::max raises to 1, so an address always gets at least one line.
    const int maxLines = std::max(1, static_cast<int>(std::floor(kAddressMaxHeight / font.lineHeight())));
    const Size needed = TextMetrics::sizeOf(coupon.spAddress(), font, addrWidth_, maxLines);
    // The origin set in the constructor, (55, 110), is kept; only the size changes.
    lbl_sp_addr_->setFrame(Rect(lbl_sp_addr_->frame().origin, needed));
}

}  // namespace norvi
