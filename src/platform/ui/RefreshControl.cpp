/*
 * Installs a pull-down header on a scroll view and starts refreshing only when the control may
 * start. A pull from the scroll view reaches the same start path as code does.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

std::shared_ptr<RefreshControl> RefreshControl::headerOn(ScrollView& view, std::function<void()> onRefresh) {
    // An existing header is returned unchanged, and the new onRefresh is dropped.
    if (auto header = view.refreshControl()) return header;
    auto header = std::make_shared<RefreshControl>(Kind::Header);
    header->addTarget(
        [onRefresh = std::move(onRefresh)](Control&) {
            if (onRefresh) onRefresh();
        },
        ControlEvent::ValueChanged);
    view.setRefreshControl(header);
    return header;
}

void RefreshControl::beginRefreshing() {
    if (refreshing_ || !isEnabled() || isHidden()) return;
    auto keep = weak_from_this().lock();
    // Set before sending, so a handler that calls beginRefreshing again returns at the guard.
    refreshing_ = true;
    sendActions(ControlEvent::ValueChanged);
}

void RefreshControl::userPulled() { beginRefreshing(); }

void RefreshControl::describeState(std::vector<std::string>& parts) const {
    if (refreshing_) parts.push_back("refreshing");
    if (!title_.empty()) parts.push_back("title=" + quotedText(title_));
    Control::describeState(parts);
}

}  // namespace norvi
