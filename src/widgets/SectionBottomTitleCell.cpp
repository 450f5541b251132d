#include "widgets/SectionBottomTitleCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

// The owner of a button among its ancestors (the button's action must not hold the owner).
template <typename T>
T* ownerOf(Control& sender) {
    for (View* v = sender.superviewPointer(); v; v = v->superviewPointer()) {
        if (auto* owner = dynamic_cast<T*>(v)) return owner;
    }
    return nullptr;
}

}  // namespace

SectionBottomTitleCell::SectionBottomTitleCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double width = contentView()->frame().width();
    auto container = std::make_shared<View>(Rect(0, 0, width, 40));
    morButton_ = std::make_shared<Button>(Rect(0, 0, width, 30), Button::Type::Custom);
    morButton_->titleLabel()->setFont(Font::systemFont(16));
    morButton_->setTitleColor(Color::rgb(252, 111, 7), ControlState::Normal);
    morButton_->setTitle(std::string("加载更多"), ControlState::Normal);
    morButton_->setTitle(std::string("点击收起"), ControlState::Selected);
    morButton_->setShowsTouchWhenHighlighted(true);
    morButton_->addTarget(
        [](Control& sender) {
            if (auto* owner = ownerOf<SectionBottomTitleCell>(sender)) owner->lodadMoreMethod();
        },
        ControlEvent::TouchUpInside);
    container->addSubview(morButton_);
    contentView()->addSubview(container);
}

void SectionBottomTitleCell::setSectionTag(std::int64_t tag) {
    morButton_->setTag(tag);
}

void SectionBottomTitleCell::lodadMoreMethod() {
    auto d = delegate();
    if (!d) return;
    morButton_->setSelected(!morButton_->isSelected());
    d->loadMoreData(morButton_->tag());
}

}  // namespace norvi
