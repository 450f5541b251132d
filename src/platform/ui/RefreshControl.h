#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"

namespace norvi {

class ScrollView;

// The pull-to-refresh indicator of a scroll view: a pull-down header above the content or a pull-up
// ("load more") footer below it. Starting it, by a person's pull (ScrollView::pull / pullUp) or by
// beginRefreshing from code, sends value-changed so its handler loads; it refreshes until
// endRefreshing. A hidden or disabled indicator does not start, nor one that is refreshing already.
class RefreshControl : public Control {
public:
    enum class Kind { Header, Footer };

    explicit RefreshControl(Kind kind = Kind::Header)
        : Control(kind == Kind::Header ? Rect(0, -60, 320, 60) : Rect(0, 0, 320, 44)), kind_(kind) {}
    // The scroll view's pull-down header: the one it has, or a new one added to it whose start runs
    // `onRefresh`. A screen that sets up its refresh again keeps its first header and its action.
    static std::shared_ptr<RefreshControl> headerOn(ScrollView& view, std::function<void()> onRefresh);
    std::string className() const override { return kind_ == Kind::Header ? "RefreshControl" : "RefreshFooter"; }

    Kind kind() const { return kind_; }
    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing();
    void endRefreshing() { refreshing_ = false; }
    const std::string& attributedTitle() const { return title_; }
    void setAttributedTitle(const std::string& t) { title_ = t; }
    // Called by the scroll view when a pull is released.
    void userPulled();
    void describeState(std::vector<std::string>& parts) const override;

private:
    Kind kind_;
    bool refreshing_ = false;
    std::string title_;
};

}  // namespace norvi
