#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace norvi {

class NavigationBar;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
    virtual void didShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
};

// A stack of screens with a navigation bar. Push and pop run the appear and disappear calls (old top
// will-disappear, new top will-appear, delegate will-show, old did-disappear, new did-appear, delegate
// did-show) while the stack is on screen; a stack that is not shown changes silently and tells its
// delegate about its top screen when it is shown.
class NavigationController : public ViewController {
public:
    NavigationController();
    // A stack with the root screen.
    static std::shared_ptr<NavigationController> withRoot(const std::shared_ptr<ViewController>& root);
    template <typename T, typename... Args>
    static std::shared_ptr<T> withRootAs(const std::shared_ptr<ViewController>& root, Args&&... args) {
        auto nav = std::make_shared<T>(std::forward<Args>(args)...);
        nav->setViewControllers({root}, false);
        return nav;
    }
    std::string className() const override { return "NavigationController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& vcs, bool animated);
    std::shared_ptr<ViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    // A screen already in this stack or held by another container is not pushed.
    void pushViewController(const std::shared_ptr<ViewController>& vc, bool animated);
    // Nothing when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& vc,
                                                                     bool animated);
    // The bar's back control as a person uses it: the top screen's left bar item when it has one, else the
    // system back button (pop). Returns whether anything was there to tap.
    bool tapBack();

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> d) { delegate_ = std::move(d); }

    // Whether a pushed screen asks to hide the bottom bar (any screen above the root that sets it).
    bool hidesBottomBar() const;

    std::shared_ptr<ViewController> visibleChildViewController() const override { return topViewController(); }
    void loadView() override;
    // Fits the bar and the top screen's view to this stack's view (its bar, and the tab bar when shown).
    void fitTopView();

protected:
    void containerWillAppear(bool animated) override;
    void containerDidAppear(bool animated) override;

private:
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    bool animated, const std::vector<std::shared_ptr<ViewController>>& leaving);
    void installTopView();
    void layoutBar();
    void notifyTabBar();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::weak_ptr<ViewController> toldWillShow_;
    std::weak_ptr<ViewController> toldDidShow_;
};

}  // namespace norvi
