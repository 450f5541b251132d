/*
 * Builds the account centre's head row in two bands and fills it from an AccountCenter. The upper,
 * accent-coloured band holds the round avatar, the name, balance and points, with spinners
 * standing in until the first setCellContent call. The lower white band splits into two halves,
 * each with a count over a caption. Taps on the name band, the avatar and the two halves each
 * become one call on the weakly held delegate.
 */
#include "account/AccountCenterHeadCell.h"

#include <string>

#include "account/AccountCenter.h"
#include "account/AccountCenterHeadCellDelegate.h"
#include "core/ImageViewNetstash.h"
#include "core/MyTool.h"
#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

// The upper band is 100 points high; the 60-point avatar is centred in it.
constexpr double kHeadCellUpperBand = 100;
constexpr double kHeadCellAvatarSide = 60;

// Empty text leaves the label's text unset, so labels filled later start blank.
std::shared_ptr<Label> headCellLabel(const Rect& frame, const Font& font, const Color& colour,
                                     TextAlignment alignment = TextAlignment::Left, const std::string& text = "") {
    auto label = std::make_shared<Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    if (!text.empty()) label->setText(text);
    return label;
}

}  // namespace

AccountCenterHeadCell::AccountCenterHeadCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = Screen::main().bounds().width();
    // The cell and its content view are both given the full row height before the bands are laid
    // into them.
    setFrame(Rect(0, 0, width, kHeight));
    contentView()->setFrame(Rect(0, 0, width, kHeight));
    buildUpperBand(width);
    buildCountBand(width);

    // The line between the bands casts a soft shadow onto the counts.
    shadowLineView_ = std::make_shared<View>(Rect(0, kHeadCellUpperBand, width, 0.5));
    shadowLineView_->setBackgroundColor(Theme::hairline());
    shadowLineView_->setShadowOffset(Size(0, 2));
    shadowLineView_->setShadowOpacity(0.8);
    shadowLineView_->setShadowColor(Color::gray(50.0 / 255.0, 0.3));
    contentView()->addSubview(shadowLineView_);
}

void AccountCenterHeadCell::buildUpperBand(double width) {
    auto band = std::make_shared<View>(Rect(0, 0, width, kHeadCellUpperBand));
    band->setBackgroundColor(Theme::accent());
    contentView()->addSubview(band);

    // The name band opens the account settings; the avatar button lies above it.
    userCenterButton_ = std::make_shared<Button>(Rect(0, 0, width, kHeadCellUpperBand));
    SectionTitleRow::onTap(*userCenterButton_, &AccountCenterHeadCell::goUserCenterAction);
    contentView()->addSubview(userCenterButton_);

    // The avatar sits 15 in and (100 - 60) / 2 = 20 down.
    const Rect avatar(15, (kHeadCellUpperBand - kHeadCellAvatarSide) / 2, kHeadCellAvatarSide, kHeadCellAvatarSide);
    headImg_ = std::make_shared<ImageView>(avatar);
    headImg_->setImage(Image::named("mc_default_avatar.png"));
    // A radius of half the 60-point side plus clipping makes the picture round.
    headImg_->setCornerRadius(30);
    headImg_->setBorderWidth(2);
    headImg_->setBorderColor(Color::white());
    headImg_->setClipsToBounds(true);
    contentView()->addSubview(headImg_);
    // Same frame as the picture and added after the name-band button, so taps on the avatar reach
    // this button instead.
    headButton_ = std::make_shared<Button>(avatar);
    SectionTitleRow::onTap(*headButton_, &AccountCenterHeadCell::changeHeadImg);
    contentView()->addSubview(headButton_);

    // The text starts 12 past the avatar's right edge, at 75 + 12 = 87; on a 320-wide screen it is
    // 320 - 87 - 30 = 203 wide.
    const double textX = avatar.maxX() + 12;
    const double textW = width - textX - 30;
    userNameLable_ = headCellLabel(Rect(textX, 22, textW, 22), Font::boldSystemFont(17), Color::white());
    contentView()->addSubview(userNameLable_);
    // The figures row runs at fixed offsets from textX: caption 0, money 40, caption 110, score
    // 150.
    contentView()->addSubview(
        headCellLabel(Rect(textX, 54, 40, 20), Theme::listFont(), Color::white(), TextAlignment::Left, "余额："));
    moneyLable_ = headCellLabel(Rect(textX + 40, 54, 70, 20), Theme::listFont(), Color::white());
    contentView()->addSubview(moneyLable_);
    contentView()->addSubview(
        headCellLabel(Rect(textX + 110, 54, 40, 20), Theme::listFont(), Color::white(), TextAlignment::Left, "积分："));
    scoreLabel_ = headCellLabel(Rect(textX + 150, 54, 60, 20), Theme::listFont(), Color::white());
    contentView()->addSubview(scoreLabel_);

    // Until the first summary arrives the name and the figures wait behind spinners.
    indicatorView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::White);
    indicatorView_->setFrame(Rect(textX, 23, 20, 20));
    indicatorView_->startAnimating();
    contentView()->addSubview(indicatorView_);
    indicatorView2_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::White);
    indicatorView2_->setFrame(Rect(textX + 40, 54, 20, 20));
    indicatorView2_->startAnimating();
    contentView()->addSubview(indicatorView2_);
}

void AccountCenterHeadCell::buildCountBand(double width) {
    // Each half is width / 2 wide, so 160 on a 320-wide screen; the band fills the row below the
    // upper band.
    const double half = width / 2;
    const double top = kHeadCellUpperBand;
    const double height = kHeight - top;
    auto band = std::make_shared<View>(Rect(0, top, width, height));
    band->setBackgroundColor(Color::white());
    contentView()->addSubview(band);

    couponButton_ = std::make_shared<Button>(Rect(0, top, half, height));
    couponButton_->setBackgroundImage(Image::named("bg_selected.png"), ControlState::Highlighted);
    SectionTitleRow::onTap(*couponButton_, &AccountCenterHeadCell::goMyCouponAction);
    contentView()->addSubview(couponButton_);
    youhuiButton_ = std::make_shared<Button>(Rect(half, top, half, height));
    youhuiButton_->setBackgroundImage(Image::named("bg_selected.png"), ControlState::Highlighted);
    SectionTitleRow::onTap(*youhuiButton_, &AccountCenterHeadCell::goMyYouhuiAction);
    contentView()->addSubview(youhuiButton_);

    // Both counts show "0" until the first summary replaces them.
    coupon_countLable_ =
        headCellLabel(Rect(0, top + 8, half, 22), Font::systemFont(18), Theme::accent(), TextAlignment::Center, "0");
    contentView()->addSubview(coupon_countLable_);
    contentView()->addSubview(headCellLabel(Rect(0, top + 32, half, 18), Theme::listFont(), Theme::detailGrey(),
                                            TextAlignment::Center, "团购券"));
    youhuiLable_ =
        headCellLabel(Rect(half, top + 8, half, 22), Font::systemFont(18), Theme::accent(), TextAlignment::Center, "0");
    contentView()->addSubview(youhuiLable_);
    contentView()->addSubview(headCellLabel(Rect(half, top + 32, half, 18), Theme::listFont(), Theme::detailGrey(),
                                            TextAlignment::Center, "优惠券"));
    // A vertical hairline in the middle, inset 12 at the top and bottom of the band.
    contentView()->addSubview(SectionTitleRow::hairline(Rect(half, top + 12, 0.5, height - 24)));
}

void AccountCenterHeadCell::setCellContent(const AccountCenter& accountCenter) {
    // An empty address shows the resting picture again, and ends a download still on its way for the
    // address before: the row must never show the avatar of the user it was filled with last time.
    if (accountCenter.user_avatar().empty()) {
        ImageViewNetstash::cancelCurrentImageLoad(*headImg_);
        headImg_->setImage(Image::named("mc_default_avatar.png"));
    } else {
        // The resting picture is the placeholder while the avatar downloads.
        MyTool::downloadImage(accountCenter.user_avatar(), Image::named("mc_default_avatar.png"), headImg_);
    }
    moneyLable_->setText(accountCenter.user_money_format());
    // The score and both counts are shown as plain integers through std::to_string.
    scoreLabel_->setText(std::to_string(accountCenter.user_score()));
    userNameLable_->setText(accountCenter.user_name());
    // The spinners stop on every fill, including one made from a summary with empty fields.
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
    indicatorView2_->stopAnimating();
    indicatorView2_->setHidden(true);
    coupon_countLable_->setText(std::to_string(accountCenter.coupon_count()));
    youhuiLable_->setText(std::to_string(accountCenter.youhui_count()));
}

void AccountCenterHeadCell::changeHeadImg() {
    // Each tap handler asks the weakly held delegate; once it is gone the tap does nothing.
    if (auto d = delegate()) d->changeHeadImg();
}

void AccountCenterHeadCell::goMyCouponAction() {
    if (auto d = delegate()) d->goMyCoupon();
}

void AccountCenterHeadCell::goMyYouhuiAction() {
    if (auto d = delegate()) d->goMyYouhui();
}

void AccountCenterHeadCell::goUserCenterAction() {
    if (auto d = delegate()) d->goUserCenter();
}

}  // namespace norvi
