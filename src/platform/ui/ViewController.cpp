/*
 * Implements a screen's lifecycle: the lazily loaded view, a containment tree of weak parent and
 * owned children, modal presentation hung off the root ancestor, and an appearance state machine.
 * beginAppearanceTransition and endAppearanceTransition go in pairs, and each forwards to the
 * container's visible child, so one call on a root drives its whole shown chain. Present and
 * dismiss run their whole appearance sequence synchronously around moving the view into or out of
 * the window. For scroll insets the code remembers how much bar cover it added to which scroll
 * view, so later calls add only the difference.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace norvi {

ViewController::ViewController()
    : navigationItem_(std::make_unique<NavigationItem>()), tabBarItem_(std::make_unique<TabBarItem>()) {}

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    // If an overriding loadView never calls setView, a plain screen-sized view is made, so view()
    // does not return null; viewDidLoad runs once, after the view exists.
    if (!view_) {
        loadView();
        if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The outgoing view loses its back reference before the new view gets one.
    if (view_) view_->setViewController({});
    view_ = std::move(view);
    if (view_) view_->setViewController(weak_from_this());
}

void ViewController::loadView() {
    auto v = std::make_shared<View>(Screen::main().bounds());
    v->setBackgroundColor(Color::white());
    setView(v);
}

void ViewController::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    navigationItem_->setTitle(title);
    tabBarItem_->setTitle(title);
}

void ViewController::setAutomaticallyAdjustsScrollViewInsets(bool v) {
    adjustsScrollInsets_ = v;
    adjustScrollViewInsets();
}

void ViewController::setBarOverlap(double top, double bottom) {
    barOverlapTop_ = std::max(0.0, top);
    barOverlapBottom_ = std::max(0.0, bottom);
    adjustScrollViewInsets();
}

void ViewController::adjustScrollViewInsets() {
    std::shared_ptr<ScrollView> target;
    // Only the view itself or its first subview is considered; with adjustment off or no view
    // loaded the target stays null and the wanted cover becomes zero.
    if (adjustsScrollInsets_ && view_) {
        target = std::dynamic_pointer_cast<ScrollView>(view_);
        if (!target && !view_->subviews().empty())
            target = std::dynamic_pointer_cast<ScrollView>(view_->subviews().front());
    }
    const double top = target ? barOverlapTop_ : 0;
    const double bottom = target ? barOverlapBottom_ : 0;
    // Moves a scroll view's insets by the change of the bars' share; a view resting at its top stays there.
    const auto shift = [](ScrollView& scroll, double dTop, double dBottom) {
        if (dTop == 0 && dBottom == 0) return;
        EdgeInsets inset = scroll.contentInset();
        // Checked before the inset changes: with inset.top 64 and offset.y -64 the view is at its
        // top, and after adding 20 the offset moves to -84.
        const bool atTop = scroll.contentOffset().y == -inset.top;
        inset.top += dTop;
        inset.bottom += dBottom;
        scroll.setContentInset(inset);
        EdgeInsets indicators = scroll.scrollIndicatorInsets();
        indicators.top += dTop;
        indicators.bottom += dBottom;
        scroll.setScrollIndicatorInsets(indicators);
        if (atTop) scroll.setContentOffset(Point(scroll.contentOffset().x, -inset.top));
    };
    // The books are brought up to date before any offset moves: moving one lays the view out again.
    auto previous = insetScrollView_.lock();
    // What the current target already holds from earlier calls; a different scroll view holds
    // nothing. With 44 given before and 64 wanted now on the same view, the shift is 20.
    const double givenTop = previous == target ? insetTop_ : 0;
    const double givenBottom = previous == target ? insetBottom_ : 0;
    const double oldTop = insetTop_, oldBottom = insetBottom_;
    insetScrollView_ = target;
    insetTop_ = top;
    insetBottom_ = bottom;
    // Another scroll view shows the content now: the old one gives back what it was given.
    if (previous && previous != target) shift(*previous, -oldTop, -oldBottom);
    if (target) shift(*target, top - givenTop, bottom - givenBottom);
}

NavigationItem& ViewController::navigationItem() { return *navigationItem_; }
TabBarItem& ViewController::tabBarItem() { return *tabBarItem_; }

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // A null child or this screen is ignored, and re-adding an existing child does nothing; a
    // child of another parent is detached first, so its move calls for the removal come before
    // those for the addition.
    if (!child || child.get() == this) return;
    if (auto old = child->parent_.lock()) {
        if (old.get() == this) return;
        child->removeFromParentViewController();
    }
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = weak_from_this();
    child->didMoveToParentViewController(this);
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // Holds this screen alive while it is erased from the parent's children, which may have owned
    // the last reference.
    auto keep = shared_from_this();
    willMoveToParentViewController(nullptr);
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return nearestAncestor<NavigationController>();
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return nearestAncestor<TabBarController>();
}

std::shared_ptr<ViewController> ViewController::rootAncestor() {
    auto v = shared_from_this();
    while (auto p = v->parent_.lock()) v = p;
    return v;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // Returns the first presented screen found up the parents, so a child inside a container sees
    // what its root presents.
    for (const ViewController* v = this; v;) {
        if (v->presented_) return v->presented_;
        auto p = v->parent_.lock();
        v = p.get();
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    for (const ViewController* v = this; v;) {
        if (auto p = v->presenting_.lock()) return p;
        auto parent = v->parent_.lock();
        v = parent.get();
    }
    return nullptr;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Keeps this screen alive while its overrides and its child run.
    auto keep = shared_from_this();
    lastAnimated_ = animated;
    if (appearing) {
        // A repeated begin in the same direction returns early, and the child is not told again.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // Loads the view, so viewWillAppear and viewDidLoad never run on a screen without one.
        view();
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    // The child is told after this screen's own will-call, and containerWillAppear runs after the
    // child's.
    if (auto child = visibleChildViewController()) child->beginAppearanceTransition(appearing, animated);
    if (appearing) containerWillAppear(animated);
}

void ViewController::endAppearanceTransition() {
    auto keep = shared_from_this();
    bool appeared;
    // An end without a matching begin does nothing; the animated flag of the last begin is reused.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(lastAnimated_);
        appeared = true;
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(lastAnimated_);
        appeared = false;
    } else {
        return;
    }
    if (auto child = visibleChildViewController()) child->endAppearanceTransition();
    if (appeared) containerDidAppear(lastAnimated_);
}

bool ViewController::presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                                           std::function<void()> completion) {
    auto context = rootAncestor();
    // Only a screen that stands alone (no parent, not presented yet) can be presented.
    if (!vc || vc->parentViewController() || vc->rootAncestor() == context || vc->presenting_.lock()) return false;
    if (context->presented_) {
        log("Warning: attempt to present " + vc->className() + " while a presentation is in progress");
        return false;
    }
    auto keep = shared_from_this();
    context->presented_ = vc;
    vc->presenting_ = context;
    vc->beingPresented_ = true;
    // When the context is not appearing, the relationship is still recorded and the completion
    // runs, but no appearance calls or window insertion happen.
    bool shown = context->isAppearing();
    if (shown) {
        Window* window = context->view()->window();
        vc->view();  // the incoming screen loads before anyone is told
        // Order: context will-disappear, incoming will-appear, view added and laid out, context
        // did-disappear, incoming did-appear.
        context->beginAppearanceTransition(false, animated);
        vc->beginAppearanceTransition(true, animated);
        // Without a window the appearance calls still run, but the view is not added.
        if (window) {
            vc->view()->setFrame(window->bounds());
            window->addSubview(vc->view());
            window->layoutIfNeeded();
        }
        context->endAppearanceTransition();
        vc->endAppearanceTransition();
    }
    vc->beingPresented_ = false;
    if (completion) completion();
    return true;
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto keep = shared_from_this();
    std::shared_ptr<ViewController> holder;
    // The holder is the nearest screen up the parents that presents something; failing that, this
    // screen's root is itself presented, and its presenter is the holder.
    for (auto v = shared_from_this(); v; v = v->parent_.lock())
        if (v->presented_) {
            holder = v;
            break;
        }
    if (!holder) holder = rootAncestor()->presenting_.lock();
    if (!holder) {
        if (completion) completion();
        return;
    }
    // Everything presented above the holder goes; only the top one was visible.
    std::vector<std::shared_ptr<ViewController>> chain;
    // If the holder presents A and A presents B, the chain is [A, B]: only B gets disappear calls
    // and the holder gets appear calls, yet both views leave their superviews.
    for (auto p = holder->presented_; p; p = p->presented_) chain.push_back(p);
    auto top = chain.back();
    bool shown = top->isAppearing();
    for (auto& c : chain) c->beingDismissed_ = true;
    if (shown) {
        // Clears both moving flags, so the dismissed screen does not report moving from a parent.
        top->setMovingFlags(false, false);
        top->beginAppearanceTransition(false, animated);
        holder->beginAppearanceTransition(true, animated);
    }
    for (auto& c : chain)
        if (c->isViewLoaded()) c->view()->removeFromSuperview();
    if (shown) {
        top->endAppearanceTransition();
        holder->endAppearanceTransition();
    }
    for (auto& c : chain) {
        c->beingDismissed_ = false;
        c->presenting_.reset();
    }
    // Links are cut only after every flag is cleared; the chain vector still owns the screens
    // until return, and the holder can present again afterwards.
    for (auto& c : chain) c->presented_.reset();
    holder->presented_.reset();
    if (completion) completion();
}

}  // namespace norvi
