/*
 * A table cell with one full-width accent button whose selected state picks its title; a tap flips
 * that state and sends the button's tag, set by setSectionTag, to the delegate.
 */
#include "widgets/SectionBottomTitleCell.h"

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

SectionBottomTitleCell::SectionBottomTitleCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = contentView()->frame().width();
    auto container = std::make_shared<View>(Rect(0, 0, width, SectionTitleRow::kHeight));
    morButton_ = SectionTitleRow::accentButton(Rect(0, 0, width, 30), Theme::titleFont());
    morButton_->setTitle(std::string("加载更多"), ControlState::Normal);
    morButton_->setTitle(std::string("点击收起"), ControlState::Selected);
    morButton_->setShowsTouchWhenHighlighted(true);
    SectionTitleRow::onTap(*morButton_, &SectionBottomTitleCell::lodadMoreMethod);
    container->addSubview(morButton_);
    contentView()->addSubview(container);
}

void SectionBottomTitleCell::setSectionTag(std::int64_t tag) { morButton_->setTag(tag); }

void SectionBottomTitleCell::lodadMoreMethod() {
    auto d = delegate();
    // Without a delegate the tap leaves the selected state, and so the title, as it is.
    if (!d) return;
    // Flipped before the delegate is called, so the delegate reads the new state from morButton().
    morButton_->setSelected(!morButton_->isSelected());
    d->loadMoreData(morButton_->tag());
}

}  // namespace norvi
