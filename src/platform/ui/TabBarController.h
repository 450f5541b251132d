#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace norvi {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

// Tabs of screens switched by a bar at the bottom. The bar hides while the shown tab's navigation stack
// holds a pushed screen that sets hidesBottomBarWhenPushed.
class TabBarController : public ViewController {
public:
    TabBarController();
    std::string className() const override { return "TabBarController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& vcs, bool animated = false);
    int selectedIndex() const { return selected_; }
    // From code: switches without asking the delegate. Out of range: ignored.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& vc);

    // A person's tap on a tab: asks the delegate, switches (a tap on the shown stack's tab pops it to its
    // root), then tells the delegate.
    void tapTab(int index);

    const std::shared_ptr<TabBar>& tabBar();
    bool isTabBarVisible() const;
    // Called by the tabs' navigation stacks after they change.
    void updateTabBarVisibility();

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }

    std::shared_ptr<ViewController> visibleChildViewController() const override { return selectedViewController(); }
    void loadView() override;

private:
    void installSelectedView();
    // Fits the selected screen's view to the container and the bar.
    void fitSelectedView();

    std::vector<std::shared_ptr<ViewController>> tabs_;
    int selected_ = 0;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace norvi
