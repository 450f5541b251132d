/*
 * Builds the follows, fans or experts row at a fixed layout on a 320-wide, 70-high cell, and fills
 * it from a member record. setCellContent keeps the member's uid, and both the avatar tap and the
 * follow button tap pass that uid to the delegate. The follow button's state sits in its tag
 * through MemberRow, and a tap on the member's own row goes no further than the cell.
 */
#include "social/FollowFansCell.h"

#include <cstdio>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/FollowFans.h"
#include "social/FollowFansCellDelegate.h"
#include "social/FollowToggle.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// Each text label of the row uses the system font at the given size; its colour is set per row in
// setCellContent.
std::shared_ptr<Label> followRowLabel(const Rect& frame, double size) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(size));
    return label;
}

}  // namespace

FollowFansCell::FollowFansCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kRowHeight));
    setSelectionStyle(SelectionStyle::None);
    user_avatar_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    user_avatar_->setFrame(Rect(10, 10, 50, 50));
    user_avatar_->addTarget([this](Control&) { onGoUserAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(user_avatar_);
    user_name_ = followRowLabel(Rect(70, 8, 160, 20), 15);
    contentView()->addSubview(user_name_);
    fans_ = followRowLabel(Rect(70, 29, 160, 16), 12);
    contentView()->addSubview(fans_);
    introduce_ = followRowLabel(Rect(70, 47, 165, 16), 12);
    contentView()->addSubview(introduce_);
    follow_btn_ = MemberRow::followButton(Rect(240, 22, 70, 26), [this] { followAction(); });
    contentView()->addSubview(follow_btn_);
}

void FollowFansCell::setCellContent(const FollowFans& member) {
    uid_ = member.uid();
    user_name_->setText(member.user_name());
    fans_->setTextColor(Color::gray(0.6));
    char count[32];
    // The fan count as text: for example, 12 gives "粉丝12人". The buffer of 32 bytes holds the text
    // with any int32.
    std::snprintf(count, sizeof count, "粉丝%d人", member.fans());
    fans_->setText(std::string(count));
    introduce_->setText(member.introduce());
    introduce_->setTextColor(Color::gray(0.6));
    MemberRow::showFollow(*follow_btn_, member.is_follow());
    MemberRow::showAvatar(*user_avatar_, member.user_avatar());
}

void FollowFansCell::onGoUserAction() {
    if (auto d = delegate()) d->onGoUserAction(uid_);
}

void FollowFansCell::followAction() {
    // MemberRow has already flipped the button when signed in; false means the member's own row,
    // which reports nothing.
    if (!MemberRow::followTapped(*follow_btn_)) return;
    if (auto d = delegate()) d->followAction(uid_);
}

}  // namespace norvi
