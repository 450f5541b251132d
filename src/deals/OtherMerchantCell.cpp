/*
 * Lays out one outlet row whose height follows its address. The constructor makes the views with
 * zero heights. setCellContent places the address under the name and derives the row height from
 * it, then sizes the divider, phone button, bottom line and tap area to that height and returns
 * it. A tap on the left area passes the outlet's id to the delegate; a touch on the phone button
 * dials the number stored at fill time.
 */
#include "deals/OtherMerchantCell.h"

#include <cstdio>

#include "core/PhoneCall.h"
#include "deals/OtherMerchantCellDelete.h"
#include "deals/OtherMerchat.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kOutletLeft = 10;
constexpr double kOutletNameTop = 10;
constexpr double kOutletNameHeight = 21;
// What the name, the gaps and the phone column take beside the address.
constexpr double kOutletTextInset = 70;
constexpr double kOutletLineFromRight = 55;
// Ten points below the address, plus five more to the row's foot.
constexpr double kOutletBottomGap = 10 + 5;

// Read fresh at each use, in the constructor and on every fill.
double outletRowWidth() { return Screen::main().bounds().width(); }

}  // namespace

OtherMerchantCell::OtherMerchantCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = outletRowWidth();
    homerow::setWidth(*this, W);

    merchantName_ = homerow::makeLabel(Rect(kOutletLeft, kOutletNameTop, W - kOutletTextInset, kOutletNameHeight), 15,
                                       Color::black());
    contentView()->addSubview(merchantName_);

    // Starts with zero size; setCellContent gives it the measured size.
    merchantLocation_ =
        homerow::makeLabel(Rect(kOutletLeft, kOutletNameTop + kOutletNameHeight + 10, 0, 0), 13, Color::gray(0.4));
    merchantLocation_->setNumberOfLines(0);
    contentView()->addSubview(merchantLocation_);

    // Zero height until a row height is known.
    sepLine_ = homerow::makeLine(Rect(W - kOutletLineFromRight, 10, 1, 0));
    contentView()->addSubview(sepLine_);

    // The tap area lies under the phone button's column, so a touch on the button is the button's alone.
    clickButton_ = std::make_shared<Button>(Rect(0, 0, W - kOutletLineFromRight, 0));
    clickButton_->setBackgroundColor(Color::clear());
    clickButton_->addTarget([this](Control&) { goDetail(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(clickButton_);

    telImage_ = std::make_shared<Button>(Rect(W - kOutletLineFromRight + 10, 0, 30, 32));
    telImage_->setBackgroundImage(Image::named("tuan_bu_phone.png"), ControlState::Normal);
    // Fires on touch down, not on release.
    telImage_->addTarget([this](Control&) { ClickPhone(); }, ControlEvent::TouchDown);
    contentView()->addSubview(telImage_);

    bottomLine_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    contentView()->addSubview(bottomLine_);
}

// Also stores the id and phone number that the tap handlers use later.
double OtherMerchantCell::setCellContent(const OtherMerchat& outlet) {
    const double W = outletRowWidth();
    char id[16];
    // The id is kept as decimal text in merchantId_ and as a number in merchantIdValue_.
    std::snprintf(id, sizeof id, "%d", static_cast<int>(outlet.merchant_id()));
    merchantId_ = id;
    merchantIdValue_ = outlet.merchant_id();
    phoneNum_ = outlet.tel();

    merchantName_->setText(outlet.name());

    merchantLocation_->setText(outlet.address());
    // Measured at W - 70, the same width as the name label.
    const Size address = TextMetrics::sizeOf(outlet.address(), merchantLocation_->font(), W - kOutletTextInset);
    const double addressTop = merchantName_->frame().maxY() + 10;
    merchantLocation_->setFrame(Rect(kOutletLeft, addressTop, address.width, address.height));

    // e.g. name bottom 10 + 21 = 31, address top 41, and a 32-point address ends at 73, so the row
    // is 73 + 15 = 88.
    cellHeight_ = merchantLocation_->frame().maxY() + kOutletBottomGap;
    const double lineX = W - kOutletLineFromRight;
    // With a row of 88: the divider is 68 high from y 10, and the phone button's top is 44 - 16 =
    // 28, centring it.
    sepLine_->setFrame(Rect(lineX, 10, 1, cellHeight_ - 20));
    telImage_->setFrame(Rect(lineX + 10, cellHeight_ / 2 - 16, 30, 32));
    bottomLine_->setFrame(Rect(0, cellHeight_ - 0.5, W, 0.5));
    // The tap area stops at the divider, leaving the phone column to the button.
    clickButton_->setFrame(Rect(0, 0, lineX, cellHeight_));

    // Both the cell and its content view take the new height.
    homerow::setHeight(*this, cellHeight_);
    homerow::setHeight(*contentView(), cellHeight_);
    return cellHeight_;
}

void OtherMerchantCell::goDetail() {
    // keep holds the cell, if it is still owned, through the delegate call.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->gotoDetailMerchant(merchantIdValue_);
}

// Dials the number stored by the last setCellContent.
void OtherMerchantCell::ClickPhone() { PhoneCall::dial(phoneNum_); }

}  // namespace norvi
