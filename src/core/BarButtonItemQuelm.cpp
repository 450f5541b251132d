/*
 * Builds navigation-bar items around plain custom buttons: one sized and skinned from an icon, one
 * showing a white title. Both hand their action to connect, which attaches it to touch-up-inside.
 */
#include "core/BarButtonItemQuelm.h"

#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

namespace norvi {

namespace {
void connect(Button& button, BarButtonItemQuelm::Action action) {
    // An empty action attaches nothing, so the button does nothing when tapped.
    if (!action) return;
    button.addTarget([action = std::move(action)](Control&) { action(); }, ControlEvent::TouchUpInside);
}
}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItemQuelm::itemWithIcon(const std::string& icon, const std::string& highlighted,
                                                                Action action) {
    auto button = std::make_shared<Button>(Button::Type::Custom);
    auto normal = Image::named(icon);
    button->setBackgroundImage(normal, ControlState::Normal);
    if (!highlighted.empty()) {
        if (auto pressed = Image::named(highlighted)) button->setBackgroundImage(pressed, ControlState::Highlighted);
    }
    // A missing icon gives a zero size, so the button gets a 0 by 0 frame.
    Size size = normal ? normal->size() : Size();
    button->setFrame(Rect(0, 0, size.width, size.height));
    connect(*button, std::move(action));
    return BarButtonItem::withCustomView(button);
}

std::shared_ptr<BarButtonItem> BarButtonItemQuelm::itemWithTitle(const std::string& title,
                                                                 const std::string& /*btnIcon*/,
                                                                 const std::string& /*highlighted*/, Action action) {
    auto button = std::make_shared<Button>(Button::Type::Custom);
    // The frame stays the same whatever the length of the title.
    button->setFrame(Rect(0, 0, 50, 30));
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Normal);
    connect(*button, std::move(action));
    return BarButtonItem::withCustomView(button);
}

}  // namespace norvi
