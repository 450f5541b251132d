/*
 * Routes the bar's text changes and button taps to its delegate through tellDelegate. Cancel taps
 * are ignored while the cancel button is hidden.
 */
#include "platform/ui/SearchBar.h"

namespace norvi {

void SearchBar::afterTextChange() { tellDelegate(&SearchBarDelegate::textDidChange, text()); }

void SearchBar::tapSearch() {
    // Keeps the bar alive while the delegate runs.
    auto keep = weak_from_this().lock();
    tellDelegate(&SearchBarDelegate::searchBarSearchButtonClicked);
}

void SearchBar::tapCancel() {
    if (!showsCancel_) return;
    auto keep = weak_from_this().lock();
    tellDelegate(&SearchBarDelegate::searchBarCancelButtonClicked);
}

void SearchBar::describeEditingState(std::vector<std::string>& parts) const {
    if (!placeholder_.empty()) parts.push_back("placeholder=" + quotedText(placeholder_));
    if (showsCancel_) parts.push_back("cancel");
}

}  // namespace norvi
