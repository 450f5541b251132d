/*
 * Lays out the likers of a share as avatar buttons in lines across the row. Each button carries
 * its liker's uid in its tag, so a tap reports that uid to the delegate. shown_ records what the
 * buttons show, so setCellContent rebuilds them only when the liker list differs.
 */
#include "social/CollectCell.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "social/Collect.h"
#include "social/CollectCellDelegate.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// The x of the first column, the step between both columns and lines, and the x that no avatar may
// end past.
constexpr double kCollectLeft = 25;
constexpr double kCollectStep = 35;
constexpr double kCollectLineEnd = 310;

}  // namespace

CollectCell::CollectCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kRowHeight));
    setSelectionStyle(SelectionStyle::None);
}

double CollectCell::setCellContent(const std::vector<Collect>& collects) {
    // Equal only when both lists have the same length and each liker's uid and avatar address
    // match the pair shown at the same place; two empty lists count as equal.
    const bool same = std::equal(collects.begin(), collects.end(), shown_.begin(), shown_.end(),
                                 [](const Collect& liker, const std::pair<std::int32_t, std::string>& shown) {
                                     return liker.uid() == shown.first && liker.user_avatar() == shown.second;
                                 });
    // Nothing is rebuilt, so avatars already loading keep their picture loads.
    if (same) return getCellHeight();
    // Old buttons leave the content view before new ones are made, so a reused row keeps none of
    // its former likers.
    for (const auto& avatar : avatars_) avatar->removeFromSuperview();
    avatars_.clear();
    shown_.clear();
    shown_.reserve(collects.size());
    avatars_.reserve(collects.size());
    double x = kCollectLeft, y = 5;
    const auto placeholder = Image::named("nopic.png");
    for (std::size_t i = 0; i < collects.size(); ++i) {
        auto avatar = std::make_shared<LoomImageButton>(placeholder);
        avatar->setFrame(Rect(x, y, kAvatar, kAvatar));
        avatar->setHasBorder(true);
        avatar->setGb_image(true);
        avatar->setImageURL(collects[i].user_avatar());
        // The uid rides in the button's tag; onGoUserAction reads it back from whichever avatar
        // was tapped.
        avatar->setTag(collects[i].uid());
        avatar->addTarget([this](Control& button) { onGoUserAction(button); }, ControlEvent::TouchUpInside);
        contentView()->addSubview(avatar);
        avatars_.push_back(avatar);
        shown_.emplace_back(collects[i].uid(), collects[i].user_avatar());
        // Wraps when the next avatar, 35 points on, would end past 310. At x 235 the next one
        // would end at 300 and fits; at 270 it would end at 335. So eight sit on a line (x 25 to
        // 270) before y moves 35 down.
        if (x + kAvatar + 5 + kAvatar > kCollectLineEnd) {
            x = kCollectLeft;
            y += kCollectStep;
        } else {
            x += kCollectStep;
        }
    }
    return getCellHeight();
}

void CollectCell::onGoUserAction(Control& avatar) {
    // The delegate is held weakly: once it is gone, a tap does nothing.
    if (auto d = delegate()) d->onGoUserAction(avatar.tag());
}

}  // namespace norvi
