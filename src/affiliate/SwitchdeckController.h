#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Image;

// One tab of the affiliate centre's bar, styled per state.
struct SwitchdeckItem {
    TextAttributes selectedTitleAttributes;
    TextAttributes unselectedTitleAttributes;
    std::shared_ptr<Image> selectedBackgroundImage;
    std::shared_ptr<Image> unselectedBackgroundImage;
    std::shared_ptr<Image> selectedImage;
    std::shared_ptr<Image> unselectedImage;
};

struct SwitchdeckBar {
    std::vector<std::shared_ptr<SwitchdeckItem>> items;
};

// The affiliate centre's tab container: one tab item per screen, in order. It leaves its navigation
// stack when the centre asks to go back ("back_center").
class SwitchdeckController : public ViewController {
public:
    SwitchdeckController();
    ~SwitchdeckController() override;
    std::string className() const override { return "SwitchdeckController"; }

    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& screens);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return screens_; }
    SwitchdeckBar& tabBar() { return bar_; }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> visibleChildViewController() const override;
    // Hides or shows the tab bar (a screen shown in a tab that needs the whole height hides it while it is
    // shown). The state and whether the last change was animated are kept for tests.
    void setTabBarHidden(bool hidden, bool animated);
    bool isTabBarHidden() const { return tabBarHidden_; }
    bool lastTabBarChangeAnimated() const { return tabBarChangeAnimated_; }

    void viewDidLoad() override;

private:
    std::vector<std::shared_ptr<ViewController>> screens_;
    SwitchdeckBar bar_;
    int selected_ = 0;
    bool tabBarHidden_ = false;
    bool tabBarChangeAnimated_ = false;
    NotificationCenter::Token backToken_ = 0;
};

}  // namespace norvi
