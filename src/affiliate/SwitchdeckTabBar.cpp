/*
 * Draws a row of equal-width buttons, one per item, and turns a button's tap into the delegate's
 * should and did calls. setItems rebuilds the buttons, setSelectedItem restyles all of them for
 * the new selection, and layoutSubviews divides the bar's width among them.
 */
#include "affiliate/SwitchdeckTabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

SwitchdeckTabBar::SwitchdeckTabBar(const Rect& frame) : View(frame) { setBackgroundColor(Color::clear()); }

void SwitchdeckTabBar::setItems(std::vector<std::shared_ptr<SwitchdeckItem>> items) {
    // Old buttons leave the view before new ones are made, so only the current items' buttons
    // remain subviews.
    for (const auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<Button>(Rect());
        const int index = static_cast<int>(i);
        auto* bar = this;
        button->addTarget(
            [bar, index](Control& sender) {
                // The tap counts only while the button still sits inside this bar, so a button
                // dropped by a later setItems does nothing.
                if (sender.nearestAncestor<SwitchdeckTabBar>() == bar) bar->itemTapped(index);
            },
            ControlEvent::TouchUpInside);
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
    // A selection past the new items becomes -1, meaning no item is selected.
    if (selected_ >= static_cast<int>(items_.size())) selected_ = -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) styleButton(i);
    layoutSubviews();
}

void SwitchdeckTabBar::setSelectedItem(int index) {
    // An out-of-range index clears the selection instead of failing.
    selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) styleButton(i);
}

void SwitchdeckTabBar::styleButton(std::size_t i) {
    const SwitchdeckItem& item = *items_[i];
    Button& button = *buttons_[i];
    const bool selected = static_cast<int>(i) == selected_;
    const TextAttributes& look = selected ? item.selectedTitleAttributes : item.unselectedTitleAttributes;
    button.setSelected(selected);
    button.setTitle(item.title, ControlState::Normal);
    button.setTitleColor(look.color, ControlState::Normal);
    if (look.font) button.titleLabel()->setFont(*look.font);
    button.setImage(selected ? item.selectedImage : item.unselectedImage, ControlState::Normal);
    button.setBackgroundImage(selected ? item.selectedBackgroundImage : item.unselectedBackgroundImage,
                              ControlState::Normal);
}

void SwitchdeckTabBar::layoutSubviews() {
    if (buttons_.empty()) return;
    // Example: a bar 320 wide with 4 buttons gives buttons 80 wide at x 0, 80, 160 and 240, each
    // the bar's full height.
    const double width = bounds().width() / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame(Rect(width * static_cast<double>(i), 0, width, bounds().height()));
}

void SwitchdeckTabBar::itemTapped(int index) {
    auto delegate = delegate_.lock();
    // With no delegate, or one that refuses, the tap is dropped; the selection is never changed
    // here.
    if (!delegate || !delegate->tabBarShouldSelectItemAtIndex(*this, index)) return;
    delegate->tabBarDidSelectItemAtIndex(*this, index);
}

}  // namespace norvi
