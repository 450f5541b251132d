/*
 * Keeps an ordered stack of child screens, whose last element is the top, under a bar the
 * controller owns. Each change (set, push, pop, pop-to) updates stack_ and the parent links first,
 * then goes through transition. On a visible stack, transition runs the appearance calls and
 * delegate callbacks around installTopView, then detaches the leaving screens and lets any tab bar
 * controller update. installTopView keeps only the top screen's view in the container, below the
 * bar. fitTopView sizes that view against the bar and the tab bar and reports any translucent
 * overlap to the screen. toldWillShow_ and toldDidShow_ record which top the delegate last heard
 * about, so the appear hooks do not repeat it.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {

// The stack's own view: whenever its size changes (a shell that hides its dock for a pushed screen and
// shows it again resizes it) the bar and the top screen's view are fitted to it again.
class NavigationContainerView : public View {
public:
    // Holds its controller weakly so the view does not keep the controller alive; once the
    // controller is gone, layout does nothing.
    NavigationContainerView(const Rect& frame, std::weak_ptr<NavigationController> owner)
        : View(frame), owner_(std::move(owner)) {}
    void layoutSubviews() override {
        if (auto nav = owner_.lock()) nav->fitTopView();
    }

private:
    std::weak_ptr<NavigationController> owner_;
};

}  // namespace

// The bar exists from construction, so navigationBar() works before the view loads.
NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

std::shared_ptr<NavigationController> NavigationController::withRoot(const std::shared_ptr<ViewController>& root) {
    auto nav = std::make_shared<NavigationController>();
    nav->setViewControllers({root}, false);
    return nav;
}

// The back-link is set here rather than in the constructor because shared_from_this needs an
// existing owning shared_ptr.
const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
    bar_->setNavigationController(std::static_pointer_cast<NavigationController>(shared_from_this()));
    return bar_;
}

void NavigationController::loadView() {
    auto v = std::make_shared<NavigationContainerView>(
        Screen::main().bounds(), std::static_pointer_cast<NavigationController>(shared_from_this()));
    v->setBackgroundColor(Color::white());
    setView(v);
    navigationBar();
    // The bar goes in first so installTopView can insert the top screen's view below it.
    v->addSubview(bar_);
    layoutBar();
    installTopView();
}

void NavigationController::layoutBar() {
    if (!isViewLoaded()) return;
    double w = view()->frame().width();
    // Full width, 44 high, just under the status bar.
    bar_->setFrame(Rect(0, Screen::main().statusBarHeight(), w, 44));
    bar_->setHidden(barHidden_);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    barHidden_ = hidden;
    (void)animated;
    layoutBar();
}

void NavigationController::installTopView() {
    if (!isViewLoaded()) return;
    auto container = view();
    auto top = topViewController();
    // Views of screens below the top are detached from the container, but only while they are
    // still in it.
    for (auto& vc : stack_)
        if (vc != top && vc->isViewLoaded() && vc->view()->superview() == container) vc->view()->removeFromSuperview();
    if (top) {
        auto v = top->view();
        // Inserted below the bar so the bar draws over the screen.
        if (v->superview() != container) container->insertSubviewBelow(v, bar_);
    }
    fitTopView();
    container->layoutIfNeeded();
}

void NavigationController::fitTopView() {
    if (!isViewLoaded()) return;
    layoutBar();
    bar_->setNeedsLayout();
    auto container = view();
    auto top = topViewController();
    // Only the top view this container holds is sized; otherwise only the bar is refreshed.
    if (!top || !top->isViewLoaded() || top->view()->superview() != container) return;
    // One rule on every fit (first show, return, resize): the view extends under a shown bar only where
    // that bar is translucent and the screen extends that edge; the bars' cover then insets its content.
    Rect frame = container->bounds();
    const unsigned edges = top->edgesForExtendedLayout();
    double overlapTop = 0, overlapBottom = 0;
    if (!barHidden_) {
        const double barBottom = bar_->frame().maxY();
        // Example: status bar 20 and bar 44 give barBottom 64. A translucent bar with the top edge
        // extended keeps the full frame and reports overlap 64; otherwise the frame starts at 64
        // and loses that height.
        if ((edges & RectEdge::Top) && bar_->isTranslucent())
            overlapTop = barBottom - frame.y();
        else
            frame = Rect(frame.x(), barBottom, frame.width(), frame.maxY() - barBottom);
    }
    auto tab = tabBarController();
    // The tab bar counts only when shown and when no pushed screen hides it.
    if (tab && tab->tabBar()->isShown() && !hidesBottomBar()) {
        const double tabHeight = tab->tabBar()->frame().height();
        if ((edges & RectEdge::Bottom) && tab->tabBar()->isTranslucent())
            overlapBottom = tabHeight;
        else
            frame.size.height -= tabHeight;
    }
    // A container shorter than the bars would give a negative height; it is clamped to 0.
    frame.size.height = std::max(0.0, frame.height());
    top->view()->setFrame(frame);
    top->setBarOverlap(overlapTop, overlapBottom);
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    if (auto p = top->presentedViewController()) return p;
    return top;
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool animated,
                                      const std::vector<std::shared_ptr<ViewController>>& leaving) {
    auto keep = shared_from_this();
    auto self = std::static_pointer_cast<NavigationController>(keep);
    // Set before any calls so the leaving screens' disappear callbacks can see they are leaving.
    for (auto& vc : leaving) vc->movingFromParent_ = true;
    // A stack that is not visible (or now empty) only swaps views; no appear calls or delegate
    // callbacks are made.
    if (isVisible() && to) {
        to->view();  // the incoming screen loads before anyone is told
        // Skipped when the top is unchanged, so the same screen never gets both disappear and
        // appear.
        if (from && from != to) from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
        if (auto d = delegate()) d->willShowViewController(*self, *to, animated);
        // Recorded so containerWillAppear does not tell the delegate about this top again.
        toldWillShow_ = to;
        installTopView();
        if (from && from != to) from->endAppearanceTransition();
        to->endAppearanceTransition();
        if (auto d = delegate()) d->didShowViewController(*self, *to, animated);
        toldDidShow_ = to;
    } else {
        installTopView();
    }
    for (auto& vc : leaving) {
        // A leaving view is removed only if it sits in this container; with no loaded view the
        // comparison is against null.
        if (vc->isViewLoaded() && vc->view()->superview() == (isViewLoaded() ? view() : nullptr))
            vc->view()->removeFromSuperview();
        vc->removeFromParentViewController();
        vc->movingFromParent_ = false;
    }
    notifyTabBar();
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& vcs, bool animated) {
    auto keep = shared_from_this();
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (auto& old : stack_)
        if (std::find(vcs.begin(), vcs.end(), old) == vcs.end()) leaving.push_back(old);
    std::vector<std::shared_ptr<ViewController>> fresh;
    // Drops nulls and keeps the first copy of each screen: [A, B, A, null, C] becomes [A, B, C].
    for (auto& vc : vcs)
        if (vc && std::find(fresh.begin(), fresh.end(), vc) == fresh.end()) fresh.push_back(vc);
    for (auto& vc : fresh) {
        // Screens already children of this stack are not added again or marked as moving in.
        if (vc->parentViewController().get() != this) {
            vc->movingToParent_ = true;
            addChildViewController(vc);
        }
    }
    stack_ = fresh;
    auto to = topViewController();
    // With an unchanged top, transition gets nulls and only reinstalls the view and detaches
    // leaving screens.
    if (to != from)
        transition(from, to, animated, leaving);
    else
        transition(nullptr, nullptr, animated, leaving);
    for (auto& vc : fresh) vc->movingToParent_ = false;
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& vc, bool animated) {
    // Null or already-stacked screens are ignored silently.
    if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) return;
    // A screen lives in one container at a time; pushing one that another container holds is refused.
    if (auto parent = vc->parentViewController(); parent && parent.get() != this) return;
    auto keep = shared_from_this();
    auto from = topViewController();
    vc->movingToParent_ = true;
    addChildViewController(vc);
    stack_.push_back(vc);
    transition(from, vc, animated, {});
    vc->movingToParent_ = false;
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    // An empty or root-only stack returns null and changes nothing.
    if (stack_.size() < 2) return nullptr;
    auto keep = shared_from_this();
    auto from = stack_.back();
    stack_.pop_back();
    // The popped screen is passed as leaving so it is detached after its disappear calls.
    transition(from, stack_.back(), animated, {from});
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& vc, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), vc);
    // Nothing is popped when vc is absent or already on top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto keep = shared_from_this();
    // Returned bottom to top: popping [A, B, C, D] to B returns [C, D].
    std::vector<std::shared_ptr<ViewController>> removed(it + 1, stack_.end());
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    transition(from, vc, animated, removed);
    return removed;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

bool NavigationController::tapBack() {
    auto top = topViewController();
    if (!top) return false;
    // A left item is tapped even while the bar is hidden; the system back button needs a shown
    // bar.
    if (auto left = top->navigationItem().leftBarButtonItem()) {
        left->tap();
        return true;
    }
    if (!barHidden_ && navigationBar()->showsBackButton()) {
        popViewControllerAnimated(true);
        return true;
    }
    return false;
}

bool NavigationController::hidesBottomBar() const {
    // Starts at 1, so the root's own setting never hides the bottom bar.
    for (std::size_t i = 1; i < stack_.size(); ++i)
        if (stack_[i]->hidesBottomBarWhenPushed()) return true;
    return false;
}

void NavigationController::containerWillAppear(bool animated) {
    installTopView();
    auto top = topViewController();
    // Silent stack changes are reported here on first show, but only once per top screen.
    if (!top || toldWillShow_.lock() == top) return;
    toldWillShow_ = top;
    if (auto d = delegate()) d->willShowViewController(*this, *top, animated);
}

void NavigationController::containerDidAppear(bool animated) {
    auto top = topViewController();
    // Same once-per-top rule for did-show.
    if (!top || toldDidShow_.lock() == top) return;
    toldDidShow_ = top;
    if (auto d = delegate()) d->didShowViewController(*this, *top, animated);
}

void NavigationController::notifyTabBar() {
    auto tab = tabBarController();
    if (!tab) return;
    // The tab bar may have just changed visibility, so the top view is fitted again against it.
    tab->updateTabBarVisibility();
    // The top view was fitted while the bar still showed the old stack's state.
    fitTopView();
    if (isViewLoaded()) view()->layoutIfNeeded();
}

}  // namespace norvi
