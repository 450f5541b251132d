/*
 * Builds the home table's fixed headers and view-all rows at the given screen width, all in the
 * constructor, through three makers. makeHeader lays an icon, a title and a hairline in a
 * SectionTitleRow-high view. makeMoreButton puts a 40-point button at the right edge. makeViewAll
 * centres accent text on a white 40-high box. countdownText turns seconds into the text of the
 * coming-deals countdown label.
 */
#include "home/HomeSectionViews.h"

#include <cstdio>

#include "core/Theme.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

HomeSectionViews::HomeSectionViews(double screenWidth) : w_(screenWidth) {
    yhNoticeHeader_ = makeHeader("ic_recommend_deals.png", "优惠预告", 100, 0.6);
    // The countdown sits right of the 100-wide title and ends at w - 50, clear of the 更多 button
    // that starts at w - 45.
    countdownLabel_ = std::make_shared<Label>(Rect(100, 10, w_ - 150, 21));
    countdownLabel_->setFont(Font::systemFont(12));
    countdownLabel_->setTextColor(Theme::accent());
    yhNoticeHeader_->addSubview(countdownLabel_);
    moreYhNotice_ = makeMoreButton();
    yhNoticeHeader_->addSubview(moreYhNotice_);

    merchantHeader_ = makeHeader("ic_recommend_merchant.png", "推荐商家", 100, 0.6);
    moreMerchant_ = makeMoreButton();
    merchantHeader_->addSubview(moreMerchant_);

    // Headers without a 更多 button let the title run to 80 short of the right edge.
    eventHeader_ = makeHeader("ic_recommend_event.png", "推荐活动", w_ - 80, 0.6);
    tuanHeader_ = makeHeader("ic_recommend_deals.png", "推荐团购", w_ - 80, 0.6);
    goodsHeader_ = makeHeader("ic_recommend_goods.png", "推荐商品", w_ - 80, 0.5);
    youhuiHeader_ = makeHeader("ic_recommend_coupon.png", "推荐优惠券", w_ - 80, 0.6);

    allEvents_ = makeViewAll("查看全部活动");
    allTuan_ = makeViewAll("查看全部团购");
    allGoods_ = makeViewAll("查看全部商品");
    allYouhui_ = makeViewAll("查看全部优惠券");
}

std::shared_ptr<View> HomeSectionViews::makeHeader(const std::string& icon, const std::string& title, double titleWidth,
                                                   double lineHeight) const {
    auto header = std::make_shared<View>(Rect(0, 0, w_, SectionTitleRow::kHeight));
    auto head = SectionTitleRow::addHead(*header, Rect(10, 11, 17, 17), Rect(33, 10, titleWidth, 21));
    head.icon->setImage(Image::named(icon));
    head.title->setText(title);
    // The hairline starts at y 39.4 with the passed height. The goods header passes 0.5; the
    // others pass 0.6.
    header->addSubview(SectionTitleRow::hairline(Rect(0, 39.4, w_, lineHeight)));
    return header;
}

std::shared_ptr<Button> HomeSectionViews::makeMoreButton() const {
    auto more = SectionTitleRow::moreButton(Rect(w_ - 45, 0, 40, 40));
    more->setTitle(std::string("更多"), ControlState::Normal);
    return more;
}

std::shared_ptr<View> HomeSectionViews::makeViewAll(const std::string& title) const {
    auto box = std::make_shared<View>(Rect(0, 0, w_, 40));
    box->setBackgroundColor(Color::white());
    auto label = std::make_shared<Label>(Rect(0, 0, w_, 40));
    label->setFont(Theme::buttonFont());
    label->setTextColor(Theme::accent());
    label->setTextAlignment(TextAlignment::Center);
    label->setText(title);
    box->addSubview(label);
    return box;
}

std::string HomeSectionViews::countdownText(std::int32_t s) {
    // Zero or negative seconds read as 已过期.
    if (s <= 0) return "已过期";
    char text[96];
    // rest is the part below one day. For 90061 s, rest is 3661, so the text gives 1天1时1分1秒.
    const int rest = s % 86400;
    if (s >= 86400) {
        std::snprintf(text, sizeof text, "距离开始:%d天%d时%d分%d秒", s / 86400, rest / 3600, rest % 3600 / 60, s % 60);
    } else {
        // Under a day, rest equals s and the day part is left out. For example, 59 gives
        // 距离开始:0时0分59秒.
        std::snprintf(text, sizeof text, "距离开始:%d时%d分%d秒", rest / 3600, rest % 3600 / 60, s % 60);
    }
    return text;
}

}  // namespace norvi
