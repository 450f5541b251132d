/*
 * Holds a nonempty list of photo addresses and a current index kept within it. Every change of
 * index goes through showCurrent, which rewrites the title and, once the view has loaded, the
 * address label. close chooses between popping and dismissing from how the screen was shown.
 */
#include "platform/ui/PhotoBrowser.h"

#include <algorithm>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace norvi {

std::shared_ptr<PhotoBrowser> PhotoBrowser::make(std::vector<std::string> addresses, int currentIndex) {
    // clampedIndex needs at least one address, since its range is 0 to count - 1.
    if (addresses.empty()) return nullptr;
    return std::make_shared<PhotoBrowser>(MakeKey{}, std::move(addresses), currentIndex);
}

PhotoBrowser::PhotoBrowser(MakeKey, std::vector<std::string> addresses, int currentIndex)
    : addresses_(std::move(addresses)) {
    // opened_ keeps the clamped start: make({a, b, c}, 7) opens at index 2 with the title "3/3".
    current_ = opened_ = clampedIndex(currentIndex);
    showCurrent();
}

PhotoBrowser::~PhotoBrowser() = default;

int PhotoBrowser::clampedIndex(int index) const { return std::clamp(index, 0, photoCount() - 1); }

void PhotoBrowser::setCurrentIndex(int index) {
    current_ = clampedIndex(index);
    showCurrent();
}

void PhotoBrowser::showCurrent() {
    setTitle(std::to_string(current_ + 1) + "/" + std::to_string(photoCount()));
    if (addressLabel_) addressLabel_->setText(currentAddress());
}

void PhotoBrowser::close(bool animated) {
    // Pushed: pop back to the screen below. Presented (alone or as the root of a presented stack): dismiss.
    auto nav = navigationController();
    // Pops only when this screen is on top and not the stack's root; the root of a presented stack
    // falls through to dismissal.
    if (nav && nav->topViewController().get() == this && nav->viewControllers().size() > 1) {
        nav->popViewControllerAnimated(animated);
        return;
    }
    if (presentingViewController()) dismissViewController(animated);
}

void PhotoBrowser::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(Color::black());
    const Rect bounds = Screen::main().bounds();
    addressLabel_ = std::make_shared<Label>(Rect(10, bounds.height() / 2 - 20, bounds.width() - 20, 40));
    addressLabel_->setTextColor(Color::white());
    addressLabel_->setFont(Font::systemFont(12));
    addressLabel_->setTextAlignment(TextAlignment::Center);
    addressLabel_->setNumberOfLines(2);
    root->addSubview(addressLabel_);
    // Runs again because the label did not exist yet when the constructor first showed the current
    // photo.
    showCurrent();
}

}  // namespace norvi
