/*
 * Owns a list of child screens, a selected index and a bottom bar. Only the selected child's view
 * sits in the container, below the bar. Every change of tabs or selection ends in
 * installSelectedView, which swaps the views, updates whether the bar is hidden by a pushed
 * screen, and sizes the selected view to fit around the bar. When the controller is visible, a
 * switch is wrapped in begin/end appearance transitions for the outgoing and incoming screens.
 * Several methods call shared_from_this, so the controller must be owned by a shared_ptr.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace norvi {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

const std::shared_ptr<TabBar>& TabBarController::tabBar() {
    // Points the bar back at this controller each time it is fetched; this needs a shared owner,
    // which is why loadView goes through it.
    tabBar_->setController(std::static_pointer_cast<TabBarController>(shared_from_this()));
    return tabBar_;
}

void TabBarController::loadView() {
    Rect b = Screen::main().bounds();
    auto v = std::make_shared<View>(b);
    v->setBackgroundColor(Color::white());
    setView(v);
    tabBar();
    // The bar is pinned to the bottom, 49 tall: on a screen 568 high its top is at y 519.
    tabBar_->setFrame(Rect(0, b.height() - 49, b.width(), 49));
    v->addSubview(tabBar_);
    installSelectedView();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    // selected_ stays 0 when there are no tabs, so the range check is what yields null.
    return selected_ >= 0 && selected_ < static_cast<int>(tabs_.size()) ? tabs_[selected_] : nullptr;
}

void TabBarController::installSelectedView() {
    if (!isViewLoaded()) return;
    auto container = view();
    auto sel = selectedViewController();
    for (auto& vc : tabs_)
        if (vc != sel && vc->isViewLoaded() && vc->view()->superview() == container) vc->view()->removeFromSuperview();
    if (sel) {
        auto v = sel->view();
        // Inserting below the bar keeps the bar drawn on top of the screen.
        if (v->superview() != container) container->insertSubviewBelow(v, tabBar_);
    }
    // Visibility must be updated before fitting, because fitSelectedView reads whether the bar is
    // shown.
    updateTabBarVisibility();
    fitSelectedView();
    container->layoutIfNeeded();
}

void TabBarController::fitSelectedView() {
    auto sel = selectedViewController();
    if (!isViewLoaded() || !sel || !sel->isViewLoaded() || sel->view()->superview() != view()) return;
    Rect frame = view()->bounds();
    // A navigation stack fills the container and fits its own screens to the bar; another screen extends
    // under the bar only where it is translucent and the screen extends its bottom edge.
    if (std::dynamic_pointer_cast<NavigationController>(sel) || !tabBar_->isShown()) {
        sel->view()->setFrame(frame);
        return;
    }
    double overlapBottom = 0;
    // With bounds 568 high and a 49-point bar, a screen that extends its bottom under a
    // translucent bar gets 568 with an overlap of 49; otherwise it gets 519 with no overlap.
    if ((sel->edgesForExtendedLayout() & RectEdge::Bottom) && tabBar_->isTranslucent())
        overlapBottom = tabBar_->frame().height();
    else
        frame.size.height = std::max(0.0, frame.height() - tabBar_->frame().height());
    sel->view()->setFrame(frame);
    sel->setBarOverlap(0, overlapBottom);
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& vcs, bool animated) {
    auto keep = shared_from_this();
    auto old = selectedViewController();
    bool shown = isVisible();
    for (auto& vc : tabs_) {
        // Children kept in the new list stay attached; the rest lose their view and their parent
        // link.
        if (std::find(vcs.begin(), vcs.end(), vc) != vcs.end()) continue;
        if (vc->isViewLoaded()) vc->view()->removeFromSuperview();
        vc->removeFromParentViewController();
    }
    tabs_.clear();
    for (auto& vc : vcs) {
        // Null entries and repeats are skipped, so each child appears once.
        if (!vc || std::find(tabs_.begin(), tabs_.end(), vc) != tabs_.end()) continue;
        addChildViewController(vc);
        tabs_.push_back(vc);
    }
    // The old index is clamped to the new list: selected 3 with two new tabs becomes 1.
    selected_ = tabs_.empty() ? 0 : std::clamp(selected_, 0, static_cast<int>(tabs_.size()) - 1);
    auto now = selectedViewController();
    if (shown && old != now) {
        // The incoming view loads before any transition starts.
        if (now) now->view();
        if (old) old->beginAppearanceTransition(false, animated);
        if (now) now->beginAppearanceTransition(true, animated);
        installSelectedView();
        if (old) old->endAppearanceTransition();
        if (now) now->endAppearanceTransition();
    } else {
        installSelectedView();
    }
}

void TabBarController::setSelectedIndex(int index) {
    // Selecting the current index does nothing, including no appearance calls.
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
    auto keep = shared_from_this();
    auto old = selectedViewController();
    selected_ = index;
    auto now = selectedViewController();
    if (isVisible()) {
        now->view();  // the incoming screen loads before anyone is told
        if (old) old->beginAppearanceTransition(false, false);
        now->beginAppearanceTransition(true, false);
        installSelectedView();
        if (old) old->endAppearanceTransition();
        now->endAppearanceTransition();
    } else {
        installSelectedView();
    }
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& vc) {
    auto it = std::find(tabs_.begin(), tabs_.end(), vc);
    if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

void TabBarController::tapTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    // Keeps the controller alive while delegate callbacks run.
    auto keep = shared_from_this();
    auto target = tabs_[index];
    // Disabled items ignore taps, and the delegate can veto a switch before it happens.
    if (!target->tabBarItem().isEnabled()) return;
    if (auto d = delegate())
        if (!d->shouldSelectViewController(*this, *target)) return;
    if (index == selected_) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(target))
            nav->popToRootViewControllerAnimated(true);
    } else {
        setSelectedIndex(index);
    }
    // The delegate hears about a re-tap of the current tab as well as about a switch.
    if (auto d = delegate()) d->didSelectViewController(*this, *target);
}

bool TabBarController::isTabBarVisible() const { return tabBar_->isShown(); }

void TabBarController::updateTabBarVisibility() {
    // The bar is hidden by a pushed screen only when the selected tab is a navigation stack
    // reporting hidesBottomBar; any other tab clears the flag.
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    tabBar_->setHiddenByPushedScreen(nav && nav->hidesBottomBar());
}

}  // namespace norvi
