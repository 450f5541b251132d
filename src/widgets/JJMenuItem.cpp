/*
 * Creates a menu entry together with its JJMenuButton and keeps the entry's colours in step with
 * that button. The constructor sets the font, image, title and a half-screen width once. Each
 * colour setter stores the colour and pushes it to the matching button states.
 */
#include "widgets/JJMenuItem.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/JJMenuButton.h"

namespace norvi {

std::shared_ptr<JJMenuItem> JJMenuItem::itemWithTitle(const std::string& title, std::shared_ptr<Image> image) {
    return std::make_shared<JJMenuItem>(title, std::move(image));
}

std::shared_ptr<JJMenuItem> JJMenuItem::initWithTitle(const std::string& title, std::shared_ptr<Image> image,
                                                      const std::string& badgeValue) {
    return std::make_shared<JJMenuItem>(title, std::move(image), badgeValue);
}

JJMenuItem::JJMenuItem(const std::string& title, std::shared_ptr<Image> image, const std::string& /*badgeValue*/)
    : title_(title), button_(std::make_shared<JJMenuButton>()) {
    button_->titleLabel()->setFont(itemFont());
    // The colour fields are still unset here: the button keeps its own colours until a setter runs.
    if (image) {
        // Using the same image in all three states keeps the picture from changing when the tab is
        // selected or pressed.
        for (auto state : {ControlState::Normal, ControlState::Selected, ControlState::Highlighted})
            button_->setImage(image, state);
        button_->setImageEdgeInsets(EdgeInsets(0, 20, 0, 30));
    }
    button_->setTitle(title, ControlState::Normal);
    button_->setTitleEdgeInsets(EdgeInsets(0, 25, 0, 25));
    const Rect f = button_->frame();
    // Only the width changes: it becomes half the screen's width, and the button's current origin
    // and height are kept.
    button_->setFrame(Rect(f.origin, Size(Screen::main().bounds().width() / 2, f.height())));
    button_->setContentHorizontalAlignment(Control::HorizontalAlignment::Center);
}

void JJMenuItem::setItemTextColor(const Color& c) {
    itemTextColor_ = c;
    button_->setTitleColor(c, ControlState::Normal);
}

void JJMenuItem::setSelectedItemColor(const Color& c) {
    selectedItemColor_ = c;
    button_->setSelectedItemColor(c);
}

void JJMenuItem::setSelectedItemTextColor(const Color& c) {
    selectedItemTextColor_ = c;
    // Pressed tabs share the selected text colour.
    button_->setTitleColor(c, ControlState::Selected);
    button_->setTitleColor(c, ControlState::Highlighted);
}

}  // namespace norvi
