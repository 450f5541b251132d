/*
 * Tests the controller that switches between tab stacks and keeps a tab bar whose hidden state,
 * and whether its last change was animated, it records. Screens find the deck by walking up their
 * ancestors, so only screens inside one of its tabs can hide its bar. The affiliate centre built
 * by AdJump::affiliateCentre is checked as four stacks under titled bar buttons: selection by tap,
 * return to root on a second tap, bar and content frames, and the outer navigation bar it hides
 * and gives back.
 */
#include <gtest/gtest.h>

#include "affiliate/SwitchdeckController.h"
#include "core/AdJump.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/Window.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// A screen that, like a detail screen opened from a tab of the affiliate centre, hides the centre's tab bar
// while it is shown and shows it again when it leaves.
class TabBarHidingScreen : public ViewController {
public:
    // nearestAncestor yields null outside a deck, so pushed anywhere else this screen changes no
    // bar; both changes ask for animation.
    void viewWillAppear(bool) override {
        if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
    }
    void viewWillDisappear(bool) override {
        if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
    }
};

class SwitchdeckControllerTest : public ::testing::Test {
protected:
    // Resets the UI state on both sides of each test so no test starts from windows or stacks
    // another left.
    void SetUp() override { resetUiStateForTesting(); }
    void TearDown() override { resetUiStateForTesting(); }
};

TEST_F(SwitchdeckControllerTest, TabBarHidesAndShowsWithTheLastChangeKept) {
    auto deck = std::make_shared<SwitchdeckController>();
    EXPECT_FALSE(deck->isTabBarHidden());
    struct Step {
        bool hidden, animated;
    };
    // The animated flag flips each step while hidden repeats, so setting the same hidden value
    // again must still record the new animation choice.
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
    // The push is unanimated, yet the screen's own hide asks for animation, which is why the last
    // change reads as animated.
    tabNav->pushViewController(detail, false);
    EXPECT_EQ(detail->nearestAncestor<SwitchdeckController>(), deck);
    EXPECT_TRUE(deck->isTabBarHidden());
    EXPECT_TRUE(deck->lastTabBarChangeAnimated());
    // Popping runs viewWillDisappear, which shows the bar again.
    tabNav->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());

    // Pushed over the deck on the outer stack, the same screen is not inside it.
    auto outside = std::make_shared<TabBarHidingScreen>();
    outerNav->pushViewController(outside, false);
    // Here the deck is a sibling on the outer stack, not an ancestor, so the lookup fails and the
    // bar stays shown.
    EXPECT_EQ(outside->nearestAncestor<SwitchdeckController>(), nullptr);
    EXPECT_FALSE(deck->isTabBarHidden());
    outerNav->popViewControllerAnimated(false);
}

// The affiliate centre as both openers make it, pushed over a plain screen on an outer stack in a window. Its
// roots read the application state, so the test has a home of its own.
class AffiliateCentreTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        outerNav = NavigationController::withRoot(std::make_shared<ViewController>());
        showAsRoot(outerNav);
        // The cast yields null if the opener returns anything but a deck; the assertion then stops
        // the test.
        deck = std::dynamic_pointer_cast<SwitchdeckController>(AdJump::affiliateCentre());
        ASSERT_TRUE(deck);
        outerNav->pushViewController(deck, false);
    }
    void TearDown() override {
        deck.reset();
        outerNav.reset();
        AppFixture::TearDown();
    }
    // The index must be within the deck's controllers; a tab whose controller is no navigation
    // controller gives null.
    std::shared_ptr<NavigationController> stack(int i) const {
        return std::dynamic_pointer_cast<NavigationController>(deck->viewControllers()[static_cast<std::size_t>(i)]);
    }
    // Taps the bar's button so selection goes through the bar's action, as a finger's would.
    void tapItem(int i) { deck->tabBar()->buttons()[static_cast<std::size_t>(i)]->tap(); }

    std::shared_ptr<NavigationController> outerNav;
    std::shared_ptr<SwitchdeckController> deck;
};

TEST_F(AffiliateCentreTest, ItemsAreTitledByTheRootsAndATapSelectsItsTab) {
    std::vector<std::string> titles;
    for (const auto& button : deck->tabBar()->buttons())
        titles.push_back(button->titleForState(ControlState::Normal).value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"我的", "市场", "提现", "推荐"}));
    EXPECT_EQ(deck->selectedIndex(), 0);
    EXPECT_TRUE(deck->tabBar()->buttons()[0]->isSelected());

    tapItem(1);
    EXPECT_EQ(deck->selectedIndex(), 1);
    EXPECT_EQ(deck->selectedViewController(), stack(1));
    // Only the selected stack's view sits in the content view; the one left is taken out.
    EXPECT_EQ(stack(1)->view()->superviewPointer(), deck->contentView().get());
    EXPECT_FALSE(stack(0)->view()->superviewPointer());
    EXPECT_TRUE(deck->tabBar()->buttons()[1]->isSelected());
    EXPECT_FALSE(deck->tabBar()->buttons()[0]->isSelected());
    EXPECT_EQ(deck->indexForViewController(*stack(1)->viewControllers().front()), 1);
    // The deck is in none of its own tabs, so its lookup gives kNotFound.
    EXPECT_EQ(deck->indexForViewController(*deck), SwitchdeckController::kNotFound);

    // An index past the four tabs changes nothing.
    deck->setSelectedIndex(4);
    // Index 4 is one past the last of the four tabs, so it is ignored rather than clamped.
    EXPECT_EQ(deck->selectedIndex(), 1);
}

TEST_F(AffiliateCentreTest, TappingTheShownTabReturnsItsStackToItsRoot) {
    auto pushed = std::make_shared<ViewController>();
    stack(0)->pushViewController(pushed, false);
    tapItem(0);
    EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
    EXPECT_EQ(deck->selectedIndex(), 0);
    // At its root a tap changes nothing.
    tapItem(0);
    EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
    EXPECT_EQ(deck->selectedIndex(), 0);
}

TEST_F(AffiliateCentreTest, TheBarStandsEightPointsAboveTheBottomShownOrHidden) {
    const double W = deck->view()->bounds().width();
    const double H = deck->view()->bounds().height();
    struct Case {
        const char* name;
        double barHeight;
        bool hidden;
        bool translucent;
        Rect bar;
        Rect content;
    } cases[] = {
        {"shown", 49, false, false, Rect(0, H - 49 - 8, W, 49), Rect(0, 0, W, H - 49)},
        {"hidden", 49, true, false, Rect(0, H - 8, W, 49), Rect(0, 0, W, H)},
        {"no height reads as 50", 0, false, false, Rect(0, H - 50 - 8, W, 50), Rect(0, 0, W, H - 50)},
        {"translucent keeps the full height", 49, false, true, Rect(0, H - 49 - 8, W, 49), Rect(0, 0, W, H)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = deck->tabBar();
        bar->setFrame(Rect(0, 0, W, c.barHeight));
        bar->setTranslucent(c.translucent);
        deck->setTabBarHidden(c.hidden);
        EXPECT_EQ(bar->frame(), c.bar);
        EXPECT_EQ(deck->contentView()->frame(), c.content);
        EXPECT_EQ(bar->isHidden(), c.hidden);
        // The selected stack's view fills the content view from its origin, whatever the content's
        // size.
        EXPECT_EQ(deck->selectedViewController()->view()->frame(), Rect(0, 0, c.content.width(), c.content.height()));
    }
}

TEST_F(AffiliateCentreTest, TheOuterBarHidesWhileTheCentreShowsAndBackCentreLeavesIt) {
    EXPECT_TRUE(outerNav->isNavigationBarHidden());
    // The centre pushed over the plain root hid the outer bar; this notification pops it, leaving
    // one controller and the bar shown.
    NotificationCenter::defaultCenter().postNotification("back_center");
    EXPECT_EQ(outerNav->viewControllers().size(), 1u);
    EXPECT_FALSE(outerNav->isNavigationBarHidden());
}

}  // namespace
}  // namespace norvi
