/*
 * Defines TextView's delegate setup, its change notification and its readonly marker for
 * describe().
 */
#include "platform/ui/TextView.h"

namespace norvi {

void TextView::setDelegate(const std::weak_ptr<TextViewDelegate>& d) {
    setEditingDelegate(d);
    // The same object also becomes the scroll delegate. This works because TextViewDelegate
    // derives from ScrollViewDelegate; a delegate that is already gone leaves the scroll delegate
    // empty.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(std::shared_ptr<ScrollViewDelegate>(d.lock())));
}

void TextView::afterTextChange() { tellDelegate(&TextViewDelegate::textViewDidChange); }

void TextView::describeEditingState(std::vector<std::string>& parts) const {
    if (!editable_) parts.push_back("readonly");
}

}  // namespace norvi
