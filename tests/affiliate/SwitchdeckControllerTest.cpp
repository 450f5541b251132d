#include <gtest/gtest.h>

#include "affiliate/SwitchdeckController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

// A screen that, like a detail screen opened from a tab of the affiliate centre, hides the centre's tab bar
// while it is shown and shows it again when it leaves.
class TabBarHidingScreen : public ViewController {
public:
    void viewWillAppear(bool) override {
        if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
    }
    void viewWillDisappear(bool) override {
        if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
    }
};

class SwitchdeckControllerTest : public ::testing::Test {
protected:
    void SetUp() override { resetUiStateForTesting(); }
    void TearDown() override { resetUiStateForTesting(); }
};

TEST_F(SwitchdeckControllerTest, TabBarHidesAndShowsWithTheLastChangeKept) {
    auto deck = std::make_shared<SwitchdeckController>();
    EXPECT_FALSE(deck->isTabBarHidden());
    struct Step {
        bool hidden, animated;
    };
    for (const Step& step : {Step{true, true}, Step{true, false}, Step{false, true}, Step{false, false}}) {
        deck->setTabBarHidden(step.hidden, step.animated);
        EXPECT_EQ(deck->isTabBarHidden(), step.hidden);
        EXPECT_EQ(deck->lastTabBarChangeAnimated(), step.animated);
    }
}

TEST_F(SwitchdeckControllerTest, AScreenPushedInATabFindsTheDeckAndOthersFindNone) {
    auto tabRoot = std::make_shared<ViewController>();
    auto tabNav = NavigationController::withRoot(tabRoot);
    auto deck = std::make_shared<SwitchdeckController>();
    deck->setViewControllers({tabNav, std::make_shared<ViewController>()});
    auto outerNav = NavigationController::withRoot(deck);
    auto window = std::make_shared<Window>();
    window->setRootViewController(outerNav);
    window->makeKeyAndVisible();

    auto detail = std::make_shared<TabBarHidingScreen>();
    tabNav->pushViewController(detail, false);
    EXPECT_EQ(detail->nearestAncestor<SwitchdeckController>(), deck);
    EXPECT_TRUE(deck->isTabBarHidden());
    EXPECT_TRUE(deck->lastTabBarChangeAnimated());
    tabNav->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());

    // Pushed over the deck on the outer stack, the same screen is not inside it.
    auto outside = std::make_shared<TabBarHidingScreen>();
    outerNav->pushViewController(outside, false);
    EXPECT_EQ(outside->nearestAncestor<SwitchdeckController>(), nullptr);
    EXPECT_FALSE(deck->isTabBarHidden());
    outerNav->popViewControllerAnimated(false);
}

}  // namespace
}  // namespace norvi
