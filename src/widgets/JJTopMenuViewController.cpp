/*
 * Lays out the menu items' buttons in a row and tracks which one is selected. Colours fall back to
 * defaults on first read and are pushed to every item when the row is built, overriding the items'
 * own colours. A touch-down on a button calls selectMenuItem, which updates the selection and
 * tells the delegate the button's position.
 */
#include "widgets/JJTopMenuViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "widgets/JJMenuButton.h"
#include "widgets/JJMenuItem.h"

namespace norvi {

std::shared_ptr<JJTopMenuViewController> JJTopMenuViewController::initWithMenuItems(
    const std::vector<std::shared_ptr<JJMenuItem>>& items, std::optional<Color> selectedItemColor,
    std::optional<Color> selectedItemTextColor, std::optional<Color> itemTextColor) {
    auto menu = std::make_shared<JJTopMenuViewController>();
    menu->selectedItemColor_ = selectedItemColor;
    menu->selectedItemTextColor_ = selectedItemTextColor;
    menu->itemTextColor_ = itemTextColor;
    // The colours are stored before the row is built so that setMenuItems hands them to each item.
    menu->setMenuItems(items);
    return menu;
}

Color JJTopMenuViewController::selectedItemColor() {
    if (!selectedItemColor_) selectedItemColor_ = Color::blue();
    return *selectedItemColor_;
}

Color JJTopMenuViewController::selectedItemTextColor() {
    if (!selectedItemTextColor_) selectedItemTextColor_ = Color::lightGray();
    return *selectedItemTextColor_;
}

Color JJTopMenuViewController::itemTextColor() {
    if (!itemTextColor_) itemTextColor_ = Color::black();
    return *itemTextColor_;
}

void JJTopMenuViewController::setMenuItems(const std::vector<std::shared_ptr<JJMenuItem>>& items) {
    for (auto& b : menuItems_) b->removeFromSuperview();
    std::vector<std::shared_ptr<Button>> buttons;
    for (auto& item : items) {
        // Null items and items without a button are left out of the row.
        if (!item || !item->button()) continue;
        item->setSelectedItemColor(selectedItemColor());
        item->setSelectedItemTextColor(selectedItemTextColor());
        item->setItemTextColor(itemTextColor());
        buttons.push_back(item->button());
    }
    menuItems_ = buttons;
    std::weak_ptr<ViewController> weak = weak_from_this();
    float x = 1;
    for (auto& b : menuItems_) {
        // One selection action per button, however often the row is rebuilt.
        b->removeAllTargets();
        b->addTarget(
            [weak](Control& sender) {
                if (auto self = std::static_pointer_cast<JJTopMenuViewController>(weak.lock()))
                    self->selectMenuItem(static_cast<Button&>(sender));
            },
            ControlEvent::TouchDown);
        const float width = static_cast<float>(b->frame().width());
        // Buttons keep their own widths and sit 1 point apart starting at x 1, all 40 high. For
        // example, widths of 160 place them at x 1, 162 and 323.
        b->setFrame(Rect(x, 0, width, 40));
        view()->addSubview(b);
        x = x + width + 1;
    }
    if (!menuItems_.empty()) selectMenuItem(*menuItems_.front());
}

void JJTopMenuViewController::selectMenuItem(Button& button) {
    // Selecting the current button again changes nothing and sends no report.
    if (selectedMenuItem().get() == &button) return;
    std::uint64_t index = 0;
    std::shared_ptr<Button> chosen;
    for (std::size_t i = 0; i < menuItems_.size(); ++i) {
        menuItems_[i]->setSelected(false);
        if (menuItems_[i].get() == &button) {
            index = i;
            chosen = menuItems_[i];
        }
    }
    button.setSelected(true);
    selectedMenuItem_ = chosen;
    if (auto d = delegate()) d->topMenu(*this, index);
}

}  // namespace norvi
