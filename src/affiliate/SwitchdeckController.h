#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "affiliate/SwitchdeckTabBar.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class SwitchdeckController;

// Told of tab changes. shouldSelect answers nothing when the observer has no opinion.
class SwitchdeckControllerDelegate {
public:
    virtual ~SwitchdeckControllerDelegate() = default;
    virtual std::optional<bool> tabBarControllerShouldSelectViewController(SwitchdeckController&,
                                                                           ViewController& /*entry*/) {
        return std::nullopt;
    }
    virtual void tabBarControllerDidSelectViewController(SwitchdeckController&, ViewController& /*entry*/) {}
};

// The affiliate centre's tab container: one tab bar item per entry (titled by the entry, or by a stack's
// root), the selected entry's view filling the content view above the bar. While the centre shows, the outer
// stack's navigation bar is hidden. It leaves its navigation stack when a tab root posts "back_center".
//
// Every entry stays a child of the container while it is listed, so any screen inside any tab (shown or not)
// finds the container through nearestAncestor<SwitchdeckController>(); outside it finds none.
class SwitchdeckController : public ViewController, public SwitchdeckTabBarDelegate {
public:
    // The bar stands this far above the bottom edge; a bar without a height is laid out this high.
    static constexpr double kBarLift = 8;
    static constexpr double kDefaultBarHeight = 50;
    // The length of the bar's animated move.
    static constexpr double kBarAnimation = 0.01;
    static constexpr int kNotFound = -1;

    SwitchdeckController();
    ~SwitchdeckController() override;
    std::string className() const override { return "SwitchdeckController"; }

    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& screens);
    // Drops the list, unlinking every entry; the bar keeps its items.
    void clearViewControllers();
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return screens_; }
    const std::shared_ptr<SwitchdeckTabBar>& tabBar();
    const std::shared_ptr<View>& contentView();
    int selectedIndex() const { return selected_; }
    // An index past the entries is ignored; the shown entry may be installed again.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    // The entry's position, looking a screen inside a stack up by its stack; kNotFound otherwise.
    int indexForViewController(const ViewController& screen) const;
    std::shared_ptr<ViewController> visibleChildViewController() const override;

    void setTabBarHidden(bool hidden, bool animated);
    void setTabBarHidden(bool hidden) { setTabBarHidden(hidden, false); }
    bool isTabBarHidden() const { return tabBarHidden_; }
    bool lastTabBarChangeAnimated() const { return tabBarChangeAnimated_; }

    void setDelegate(std::weak_ptr<SwitchdeckControllerDelegate> d) { delegate_ = std::move(d); }
    // Leaves the navigation stack that holds the centre.
    void back();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Lays the bar and the content out again when the view's size (or the part of it on screen) changed
    // since they were last laid out.
    void layoutForSize();
    void viewWillDisappear(bool animated) override;

    bool tabBarShouldSelectItemAtIndex(SwitchdeckTabBar& bar, int index) override;
    void tabBarDidSelectItemAtIndex(SwitchdeckTabBar& bar, int index) override;

private:
    void layoutBar(bool hidden);
    // The height the bar and the content are laid out in: the view's, cut at the screen's bottom edge.
    double shownHeight();
    void observeBackCenter();

    std::vector<std::shared_ptr<ViewController>> screens_;
    std::shared_ptr<SwitchdeckTabBar> tabBar_;
    std::shared_ptr<View> contentView_;
    std::weak_ptr<SwitchdeckControllerDelegate> delegate_;
    int selected_ = 0;
    bool tabBarHidden_ = false;
    bool tabBarChangeAnimated_ = false;
    Size laidOutSize_;
    double laidOutHeight_ = -1;
    NotificationCenter::Token backToken_ = 0;
};

}  // namespace norvi
