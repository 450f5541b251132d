/*
 * Builds one row of the composer's photo grid and fills it photo by photo. The constructor makes
 * three slot buttons, each with a small remove button over its top-right corner. Only the first
 * slot shows at first, as the add slot. setAsset uses indexTag_ both as the count of filled slots
 * and as the index of the next slot to fill. Each remove button keeps the photo's place in the
 * whole selection as its tag. Taps on either kind of button go to the weakly held delegate.
 */
#include "social/CommentImageCell.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/CommentImageDelegate.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kSlotSide = 80;
constexpr double kSlotTop = 10;
// Slots are 80 wide and 100 apart, so they sit at x = 15, 115 and 215 with 20-point gaps.
constexpr double kSlotStep = 100;
constexpr double kSlotLeft = 15;
constexpr double kRemoverSide = 24;

}  // namespace

CommentImageCell::CommentImageCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    homerow::setHeight(*this, kHeight);
    homerow::setHeight(*contentView(), kHeight);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        const double x = kSlotLeft + kSlotStep * static_cast<double>(k);
        auto slot = std::make_shared<Button>(Rect(x, kSlotTop, kSlotSide, kSlotSide));
        slot->setTitle(std::string("+"), ControlState::Normal);
        slot->setTitleColor(Color::gray(0.6), ControlState::Normal);
        slot->titleLabel()->setFont(Font::systemFont(30));
        slot->setBorderColor(Color::gray(0.8));
        slot->setBorderWidth(0.5);
        // Only slot 0 starts visible; setAsset reveals the others one at a time.
        slot->setHidden(k > 0);
        slot->addTarget([this](Control&) { loadImageAction(); }, ControlEvent::TouchUpInside);
        contentView()->addSubview(slot);
        slots_[k] = slot;

        // The remove button overhangs its slot by 6 points up and right: for slot 0 it sits at x =
        // 15 + 80 - 24 + 6 = 77, y = 4.
        auto remover =
            std::make_shared<Button>(Rect(x + kSlotSide - kRemoverSide + 6, kSlotTop - 6, kRemoverSide, kRemoverSide));
        remover->setTitle(std::string("×"), ControlState::Normal);
        remover->setTitleColor(Color::white(), ControlState::Normal);
        remover->setBackgroundColor(Color::gray(0.3, 0.8));
        remover->setCornerRadius(kRemoverSide / 2);
        remover->setHidden(true);
        remover->addTarget([this](Control& sender) { closeImageAction(sender); }, ControlEvent::TouchUpInside);
        contentView()->addSubview(remover);
        removers_[k] = remover;
    }
}

void CommentImageCell::setAsset(const std::shared_ptr<Image>& photo, std::int32_t index) {
    // After three fills indexTag_ is 3, so a fourth photo for this row is ignored.
    if (indexTag_ < 0 || indexTag_ >= static_cast<std::int32_t>(slots_.size())) return;
    const auto k = static_cast<std::size_t>(indexTag_);
    slots_[k]->setBackgroundImage(photo, ControlState::Normal);
    // Clearing the "+" title leaves only the photo in the slot.
    slots_[k]->setTitle(std::nullopt, ControlState::Normal);
    // The tag is the index in the whole selection, not the slot position, so a photo in a later
    // row is still removed by its own index.
    removers_[k]->setTag(index);
    removers_[k]->setHidden(false);
    ++indexTag_;
    // The third fill has no slot after it to reveal.
    if (k + 1 < slots_.size()) slots_[k + 1]->setHidden(false);
}

void CommentImageCell::loadImageAction() {
    if (auto d = delegate()) d->loadImage();
}

void CommentImageCell::closeImageAction(Control& button) {
    // The tag goes out as decimal text, e.g. tag 4 as "4".
    if (auto d = delegate()) d->closeImage(homerow::decimal(button.tag()));
}

}  // namespace norvi
