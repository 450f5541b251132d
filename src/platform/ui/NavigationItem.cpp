/*
 * Setting a single left or right item replaces the whole list with that item, or empties it for
 * null; the animated flag is ignored.
 */
#include "platform/ui/NavigationItem.h"

namespace norvi {

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    left_.clear();
    if (item) left_.push_back(std::move(item));
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    right_.clear();
    if (item) right_.push_back(std::move(item));
}

}  // namespace norvi
