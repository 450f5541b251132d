/*
 * Builds one claimed-coupon row once, in the constructor, and fills it for each coupon in
 * setCellContent. The text column starts at kCouponTextX and stops short of the serial button.
 * Taps on the logo and on the serial button become delegate calls carrying the row number held in
 * each button's tag, which every fill sets again. The content label's height follows its text, up
 * to kContentMaxHeight.
 */
#include "deals/MyYouhuiListItem.h"

#include <algorithm>

#include "deals/MyYouhuiList.h"
#include "deals/MyYouhuiListItemDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kCouponTextX = 110;
constexpr double kSerialButtonWidth = 60;

}  // namespace

MyYouhuiListItem::MyYouhuiListItem() : TableViewCell(Style::Default, "MyYouhuiListItem") {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kRowHeight);
    homerow::setWidth(*this, W);
    setSelectionStyle(SelectionStyle::None);
    // e.g. on a 375-point screen: 375 - 110 - 60 - 10 = 195 points for the title, content, serial
    // and time.
    const double textWidth = W - kCouponTextX - kSerialButtonWidth - 10;

    // The placeholder shows until setImageURL loads the coupon's logo.
    logoBtn_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    logoBtn_->setFrame(Rect(9, 8, 92, 74));
    logoBtn_->setClipsToBounds(true);
    // Fills the 92 by 74 box and clips whatever overflows it.
    logoBtn_->setContentMode(ContentMode::ScaleAspectFill);
    contentView()->addSubview(logoBtn_);

    titleLabel_ = homerow::makeLabel(Rect(kCouponTextX, 6, textWidth, 20), 15, Color::gray(0.24));
    contentView()->addSubview(titleLabel_);
    contentLabel_ = homerow::makeLabel(Rect(kCouponTextX, 26, textWidth, kContentMaxHeight), 12, Color::gray(0.4));
    // Unlimited lines; the height set in setCellContent does the limiting.
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
    yl_snLabel_ = homerow::makeLabel(Rect(kCouponTextX, 50, textWidth, 18), 13, homerow::accentColor());
    contentView()->addSubview(yl_snLabel_);
    timeLabel_ = homerow::makeLabel(Rect(kCouponTextX, 68, textWidth, 18), 12, Color::gray(0.6));
    contentView()->addSubview(timeLabel_);

    // Sits 8 points from the right edge; on a 375-point screen its x is 375 - 60 - 8 = 307.
    btn_ = std::make_shared<Button>(Rect(W - kSerialButtonWidth - 8, 30, kSerialButtonWidth, 30));
    btn_->setTitle(std::string("序列号"), ControlState::Normal);
    btn_->setTitleColor(homerow::accentColor(), ControlState::Normal);
    btn_->titleLabel()->setFont(Font::systemFont(13));
    btn_->setBorderWidth(0.5);
    btn_->setBorderColor(homerow::accentColor());
    btn_->setCornerRadius(3);
    contentView()->addSubview(btn_);

    contentView()->addSubview(homerow::makeLine(Rect(0, 89.4, W, 0.5)));

    // The buttons carry their row number in their tag and find their row through the view tree, so they hold
    // no reference to it.
    const auto tell = [](Control& sender, void (MyYouhuiListItemDelegate::*call)(int)) {
        // A button outside a row, or a row without a live delegate, drops the tap.
        auto* row = sender.nearestAncestor<MyYouhuiListItem>();
        if (!row) return;
        // The member pointer picks imagePressed or rightPressed; the tag holds the row from the
        // last setCellContent.
        if (auto d = row->delegate()) ((*d).*call)(static_cast<int>(sender.tag()));
    };
    logoBtn_->addTarget([tell](Control& sender) { tell(sender, &MyYouhuiListItemDelegate::imagePressed); },
                        ControlEvent::TouchUpInside);
    btn_->addTarget([tell](Control& sender) { tell(sender, &MyYouhuiListItemDelegate::rightPressed); },
                    ControlEvent::TouchUpInside);
}

void MyYouhuiListItem::setCellContent(const MyYouhuiList& coupon, int index) {
    logoBtn_->setBorderWidth(0.5);
    logoBtn_->setBorderColor(homerow::lineColor());
    logoBtn_->setImageURL(coupon.yh_logo());
    // Both tags are set on every fill, so a reused cell reports its current row.
    logoBtn_->setTag(index);
    btn_->setTag(index);
    titleLabel_->setText(coupon.yh_title());

    contentLabel_->setText(coupon.yh_content());
    const Size needed = TextMetrics::sizeOf(coupon.yh_content(), contentLabel_->font(), contentLabel_->frame().width());
    // The text is measured at the label's width and capped; e.g. text needing 56 points gets 40,
    // while text needing 15 keeps 15.
    homerow::setHeight(*contentLabel_, std::min(needed.height, kContentMaxHeight));

    yl_snLabel_->setText(coupon.yl_sn());
    timeLabel_->setText(coupon.yl_create_time_format());
}

}  // namespace norvi
