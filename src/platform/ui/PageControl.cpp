/*
 * Keeps a page count and a current page clamped into it, and turns a tap into a one-page step that
 * sends value-changed only when the page actually moved.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace norvi {

void PageControl::setNumberOfPages(int n) {
    numberOfPages_ = std::max(0, n);
    // Re-clamps the current page to the new count: at page 4 of 5, setNumberOfPages(3) leaves page
    // 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) { currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1)); }

bool PageControl::touchesEnded(Point p) {
    if (!isEnabled()) return true;
    auto keep = weak_from_this().lock();
    int before = currentPage_;
    setCurrentPage(p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // At either end the clamp leaves the page unchanged, so no event goes out.
    if (currentPage_ != before) sendActions(ControlEvent::ValueChanged);
    return Control::touchesEnded(p);
}

void PageControl::describeState(std::vector<std::string>& parts) const {
    parts.push_back("page=" + std::to_string(currentPage_) + "/" + std::to_string(numberOfPages_));
    Control::describeState(parts);
}

}  // namespace norvi
