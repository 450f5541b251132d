/*
 * Builds and fills one row of the members-nearby list. The constructor lays out the avatar, name,
 * sex icon, distance, introduction and follow button once, at fixed places. setCellContent then
 * rewrites each of them from a FollowFans member every time the row is shown, so a reused row
 * carries nothing over from its former member. The member id is kept as decimal text, and the
 * avatar and follow taps hand that text to the delegate, which is held weakly and may already be
 * gone.
 */
#include "social/NearbyUserCell.h"

#include <cstdio>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/FollowFans.h"
#include "social/FollowToggle.h"
#include "social/NearbyUserCellDelegate.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// Shared by the constructor and by setCellContent's reset, so the built place and the reset place
// cannot drift apart.
constexpr double kNearbyDistanceX = 88;

std::shared_ptr<Label> nearbyRowLabel(const Rect& frame, double size, const Color& colour) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

}  // namespace

NearbyUserCell::NearbyUserCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kRowHeight));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 5, 50, 50));
    user_avatar_->addTarget([this](Control&) { onGoUserAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(user_avatar_);
    user_name_ = nearbyRowLabel(Rect(70, 4, 160, 20), 15, Color::gray(0.24));
    contentView()->addSubview(user_name_);
    img_sex_ = std::make_shared<ImageView>(Rect(70, 25, 14, 14));
    contentView()->addSubview(img_sex_);
    distance_ = nearbyRowLabel(Rect(kNearbyDistanceX, 24, 150, 16), 12, Color::gray(0.6));
    contentView()->addSubview(distance_);
    introduce_ = nearbyRowLabel(Rect(70, 41, 165, 16), 12, Color::gray(0.6));
    contentView()->addSubview(introduce_);
    follow_btn_ = MemberRow::followButton(Rect(240, 17, 70, 26), [this] { followAction(); });
    contentView()->addSubview(follow_btn_);
}

void NearbyUserCell::setCellContent(const FollowFans& member) {
    char text[160];
    std::snprintf(text, sizeof text, "%d", member.uid());
    userId_ = text;
    user_name_->setText(member.user_name());
    // For example, distance 350 gives "350米 ", and the located-time text is appended straight
    // after the space.
    std::snprintf(text, sizeof text, "%d米 ", member.distance());
    distance_->setText(text + member.locate_time_format());
    // A reused row starts from its built place; only a member without a known sex moves the distance left.
    Rect distanceFrame = distance_->frame();
    distanceFrame.origin.x = kNearbyDistanceX;
    if (member.sex() == 0 || member.sex() == 1) {
        img_sex_->setImage(Image::named(member.sex() == 0 ? "ico_sex_0.png" : "ico_sex_1.png"));
    } else {
        // No icon, not even a former member's on a reused row.
        img_sex_->setImage(nullptr);
        // The distance takes the sex icon's x, so it starts at 70 instead of 88 when no icon is
        // shown.
        distanceFrame.origin.x = img_sex_->frame().x();
    }
    distance_->setFrame(distanceFrame);
    introduce_->setText(member.introduce());
    MemberRow::showFollow(*follow_btn_, member.is_follow());
    MemberRow::showAvatar(*user_avatar_, member.user_avatar());
}

void NearbyUserCell::onGoUserAction() {
    if (auto d = delegate()) d->onGoUserAction(userId_);
}

void NearbyUserCell::followAction() {
    // When MemberRow::followTapped returns false, the delegate hears nothing of the tap.
    if (!MemberRow::followTapped(*follow_btn_)) return;
    if (auto d = delegate()) d->followAction(userId_);
}

}  // namespace norvi
