#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace norvi {

// The pull-down refresh header of a scroll view. A person's pull (ScrollView::pull) starts it and sends
// value-changed; beginRefreshing from code starts it without the event.
class RefreshControl : public Control {
public:
    RefreshControl() : Control(Rect(0, -60, 320, 60)) {}
    std::string className() const override { return "RefreshControl"; }

    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing() { refreshing_ = true; }
    void endRefreshing() { refreshing_ = false; }
    const std::string& attributedTitle() const { return title_; }
    void setAttributedTitle(const std::string& t) { title_ = t; }
    // Called by the scroll view when a pull is released.
    void userPulled();
    void describeState(std::vector<std::string>& parts) const override;

private:
    bool refreshing_ = false;
    std::string title_;
};

}  // namespace norvi
