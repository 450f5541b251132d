#include "platform/ui/RefreshControl.h"

namespace norvi {

void RefreshControl::userPulled() {
    if (refreshing_ || !isEnabled()) return;
    refreshing_ = true;
    sendActions(ControlEvent::ValueChanged);
}

void RefreshControl::describeState(std::vector<std::string>& parts) const {
    if (refreshing_) parts.push_back("refreshing");
    Control::describeState(parts);
}

}  // namespace norvi
