#include "platform/ui/RefreshControl.h"

#include "platform/ui/Label.h"

namespace norvi {

void RefreshControl::beginRefreshing() {
    if (refreshing_ || !isEnabled() || isHidden()) return;
    auto keep = weak_from_this().lock();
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
