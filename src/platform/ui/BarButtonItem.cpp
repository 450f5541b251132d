/*
 * Bar button items are built by factory functions, each of which sets one kind of content. Tint
 * and title attributes are resolved against a class-wide appearance. Taps go to a control custom
 * view or to the item's action, and describeContent summarizes the content for describe output.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const std::string& title, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = title;
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, Style style, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->style_ = style;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(SystemItem system, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->systemItem_ = system;
    item->action_ = std::move(action);
    return item;
}

BarButtonItem::Appearance& BarButtonItem::appearance() {
    static Appearance a;
    return a;
}

// The item's own tint wins; otherwise the appearance tint is used, and that may be empty too.
std::optional<Color> BarButtonItem::tintColor() const { return tintColor_ ? tintColor_ : appearance().tintColor; }

TextAttributes BarButtonItem::titleTextAttributes(std::uint32_t state) const {
    // Only the exact state is looked up, first in the item's own map and then in the appearance.
    // There is no fallback to Normal, so an unset state yields default attributes.
    auto it = titleAttributes_.find(state);
    if (it != titleAttributes_.end()) return it->second;
    auto& shared = appearance().titleTextAttributes;
    auto jt = shared.find(state);
    return jt != shared.end() ? jt->second : TextAttributes();
}

void BarButtonItem::tap() {
    if (!enabled_) return;
    // keep holds the item alive in case the action releases the last outside reference.
    auto keep = shared_from_this();
    // A control custom view takes the tap, and action_ does not run.
    if (auto control = std::dynamic_pointer_cast<Control>(customView_)) {
        control->tap();
        return;
    }
    if (action_) action_(*this);
}

std::string BarButtonItem::describeContent() const {
    if (customView_) {
        if (auto b = std::dynamic_pointer_cast<Button>(customView_)) {
            // A button is described by its nonempty title, else its background image, else its
            // image, else its class name.
            if (auto t = b->currentTitle(); t && !t->empty()) return quotedText(*t);
            if (auto bg = b->currentBackgroundImage()) return describeImage(bg.get());
            if (auto img = b->currentImage()) return describeImage(img.get());
        }
        return customView_->className();
    }
    if (title_) return quotedText(*title_);
    if (image_) return describeImage(image_.get());
    return "system(" + std::to_string(static_cast<int>(systemItem_)) + ")";
}

}  // namespace norvi
