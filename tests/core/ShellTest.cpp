/*
 * Checks the tabbed shell that MainController builds: five navigation stacks behind a bottom dock
 * of five tappable items, web addresses made from the server, city and session, and how the shell
 * reacts to pushes, pops and posted notifications. The fixture sets the server, city 15 and
 * session "s1" before it builds the shell and shows it as the window's root, so every test starts
 * on tab 0 with the dock shown on a 320×568 screen. Helpers read the state back: stack(i) casts
 * the shell's i-th child, shownTab finds the selected child's index, and post sends a named
 * notification with an optional string object.
 */
#include <gtest/gtest.h>

#include "account/AccountCenterController.h"
#include "core/DockItem.h"
#include "core/GlobalVariables.h"
#include "core/MainController.h"
#include "core/MyNaController.h"
#include "core/UIBadgeView.h"
#include "home/HomeController.h"
#include "home/MyWebViewController2.h"
#include "home/MyWebViewController3.h"
#include "orders/ShopCartController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "support/AppFixture.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"

namespace norvi {
namespace {

// Title colours the dock items must show: kGrey on unselected items and kOrange on the selected
// one. kOrange is also the fill of the navigation bar's background image.
const Color kGrey(0.4, 0.4, 0.4);
const Color kOrange = Color::rgb(252, 111, 7);

class ShellTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer("shop.example.test");
        auto& app = GlobalVariables::sharedInstance();
        app.setCurCityID(15);
        app.setSessionId("s1");
        // Both values are set before the shell is built, so its first addresses carry them.
        shell = std::make_shared<MainController>();
        showAsRoot(shell);
    }
    void TearDown() override {
        shell.reset();
        AppFixture::TearDown();
    }

    // Null when child i is not a NavigationController; at() throws for an i outside the five
    // children.
    std::shared_ptr<NavigationController> stack(int i) const {
        return std::dynamic_pointer_cast<NavigationController>(shell->childViewControllers().at(i));
    }
    // Returns -1 when the selected controller is none of the children.
    int shownTab() const {
        auto& children = shell->childViewControllers();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == shell->selectedController()) return static_cast<int>(i);
        return -1;
    }
    // Hard-codes the default 568-point screen and the 50-point dock, so the dock counts as shown
    // only at y = 518. The check means nothing on other screen sizes.
    bool dockShown() const { return shell->dock()->frame().y() == 568 - 50; }
    void post(const std::string& name, std::optional<std::string> object) {
        NotificationCenter::defaultCenter().postNotification(name, std::move(object));
    }

    std::shared_ptr<MainController> shell;
};

TEST_F(ShellTest, StartShowsTheHomeTabWithTheFiveItems) {
    ASSERT_EQ(shell->childViewControllers().size(), 5u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MyNaController>(stack(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeController>(stack(0)->viewControllers().front()));
    EXPECT_EQ(stack(1)->viewControllers().front(), shell->myWebViewController2());
    EXPECT_EQ(stack(2)->viewControllers().front(), shell->myWebViewController3());
    auto account = std::dynamic_pointer_cast<AccountCenterController>(stack(3)->viewControllers().front());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->delegate().get(), static_cast<LoginOutDelegate*>(shell.get()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopCartController>(stack(4)->viewControllers().front()));

    EXPECT_EQ(shownTab(), 0);
    EXPECT_TRUE(stack(0)->viewControllers().front()->isVisible());
    EXPECT_EQ(shell->dock()->frame(), Rect(0, 518, 320, 50));
    EXPECT_EQ(shell->dock()->backgroundPatternImage()->name(), "banner.png");

    // Titles are listed in tag order; item i must show titles[i].
    const char* titles[] = {"首页", "团购", "商城", "用户", "购物车"};
    auto items = shell->dock()->items();
    ASSERT_EQ(items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto& item = items[static_cast<std::size_t>(i)];
        EXPECT_EQ(item->tag(), i);
        // Items are 64 wide and sit side by side, so item 4 starts at x = 256 and ends at 320, the
        // screen width.
        EXPECT_EQ(item->frame(), Rect(i * 64.0, 3, 64, 50));
        EXPECT_EQ(item->currentTitle(), titles[i]);
        EXPECT_EQ(item->isSelected(), i == 0);
        EXPECT_EQ(item->currentTitleColor(), i == 0 ? kOrange : kGrey);
        // The selected item uses tab_r_i.png and the others use tab_b_i.png, e.g. tab_b_3.png for
        // item 3.
        EXPECT_EQ(item->currentImage()->name(), std::string(i == 0 ? "tab_r_" : "tab_b_") + std::to_string(i) + ".png");
        EXPECT_EQ(item->titleLabel()->font(), Font::systemFont(12));
        // Forces layout so the image and title frames are computed. The title at y 27 overlaps the
        // 30-point image by 3 points.
        item->layoutIfNeeded();
        EXPECT_EQ(item->imageView()->frame(), Rect(0, 0, 64, 30));
        EXPECT_EQ(item->titleLabel()->frame(), Rect(0, 27, 64, 20));
    }

    // hostStr is the address that the second web screen loads, built from the server, city and
    // session.
    EXPECT_EQ(shell->hostStr(), "http://shop.example.test/html/15/tuan/index.html?sess_id=s1");
    EXPECT_EQ(shell->myWebViewController2()->url(), shell->hostStr());
    EXPECT_EQ(shell->myWebViewController2()->titleStr(), "团购列表");
    EXPECT_EQ(shell->myWebViewController3()->url(), "http://shop.example.test/html/15/shop/index.html?sess_id=s1");
    EXPECT_EQ(shell->myWebViewController3()->titleStr(), "商品列表");

    // The client-wide bar look.
    auto bar = stack(0)->navigationBar();
    EXPECT_EQ(bar->barItemTintColor(), Color::white());
    EXPECT_EQ(bar->titleTextAttributes().color, Color::white());
    ASSERT_TRUE(bar->backgroundImage());
    EXPECT_EQ(bar->backgroundImage()->size(), Size(320, 64));
    EXPECT_EQ(bar->backgroundImage()->pixelAt(5, 5), kOrange);
    // A freshly made BarButtonItem reflects the app-wide bar-button appearance: white 14-point
    // text.
    auto itemLook = BarButtonItem().titleTextAttributes(ControlState::Normal);
    EXPECT_EQ(itemLook.color, Color::white());
    EXPECT_EQ(itemLook.font, Font::systemFont(14));
}

TEST_F(ShellTest, TappingItemsSwitchesTabsAndTappingTheSelectedOneKeepsIt) {
    auto items = shell->dock()->items();
    items[2]->tap();
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(shell->dock()->selectedIndex(), 2);
    EXPECT_EQ(items[2]->currentTitleColor(), kOrange);
    EXPECT_EQ(items[0]->currentTitleColor(), kGrey);
    EXPECT_FALSE(stack(0)->isVisible());
    EXPECT_TRUE(stack(2)->isVisible());
    // The shown stack ends where the dock begins: 568 − 50 = 518.
    EXPECT_EQ(stack(2)->view()->frame(), Rect(0, 0, 320, 518));
    // A hidden tab's view is taken out of the hierarchy, not just covered.
    EXPECT_FALSE(stack(0)->view()->superview());

    // Tapping the item that is already selected must leave the tab and the selection as they are.
    items[2]->tap();
    EXPECT_EQ(shownTab(), 2);
    EXPECT_TRUE(stack(2)->isVisible());
    EXPECT_TRUE(items[2]->isSelected());
}

TEST_F(ShellTest, PushHidesTheDockAndInstallsTheBackButton) {
    auto pushed = std::make_shared<ViewController>();
    stack(0)->pushViewController(pushed, true);
    // An animated push moves the dock below the screen's bottom edge (y 598 ≥ 568) with a 0.1 s
    // frame animation.
    EXPECT_EQ(shell->dock()->frame(), Rect(0, 548 + 50, 320, 50));
    auto anim = ViewAnimation::lastFor(*shell->dock(), "frame");
    ASSERT_TRUE(anim);
    EXPECT_DOUBLE_EQ(anim->duration, 0.1);
    EXPECT_EQ(stack(0)->view()->frame(), Rect(0, 0, 320, 568)) << "to the screen's bottom edge";

    auto back = pushed->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    auto button = std::dynamic_pointer_cast<Button>(back->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->backgroundImageForState(ControlState::Normal)->name(), "ico_back.png");

    // After a change of city the rebuilt addresses carry the new city.
    GlobalVariables::sharedInstance().setCurCityID(22);
    // Popping back to the root shows the dock again and rebuilds the addresses from the current
    // city, so 22 replaces 15.
    back->tap();
    EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
    EXPECT_TRUE(dockShown());
    EXPECT_EQ(stack(0)->view()->frame(), Rect(0, 0, 320, 568 - 50)) << "to the dock";
    EXPECT_EQ(shell->hostStr(), "http://shop.example.test/html/22/tuan/index.html?sess_id=s1");
    EXPECT_EQ(shell->myWebViewController3()->url(), "http://shop.example.test/html/22/shop/index.html?sess_id=s1");
    // Lets the running dock animations finish before teardown.
    advance(0.2);
}

// A pushed screen's stack ends at the screen's bottom edge, a root's where the dock begins, on every screen
// and status bar: the stack's frame follows the shell's, not the status bar's arithmetic.
TEST_F(ShellTest, AStackEndsAtTheScreensBottomEdgeWhilePushedAndAtTheDockOnItsRoot) {
    struct Case {
        Size screen;
        double statusBar;
    } cases[] = {{{320, 568}, 20}, {{375, 667}, 20}, {{414, 896}, 44}, {{320, 480}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + ", status bar " +
                     std::to_string(c.statusBar));
        // Each case releases the old shell and builds a new one after resizing the screen and
        // window, so the new shell lays out on the new size.
        shell.reset();
        Screen::main().setForTesting(c.screen, c.statusBar);
        window()->setFrame(Screen::main().bounds());
        shell = std::make_shared<MainController>();
        showAsRoot(shell);
        const double W = c.screen.width, H = c.screen.height;
        // Maps a view's bounds with a null target view, so frames from different parents can be
        // compared with the W×H screen.
        auto inWindow = [](const View& v) { return v.convertRectToView(v.bounds(), nullptr); };

        auto pushed = std::make_shared<ViewController>();
        stack(0)->pushViewController(pushed, false);
        EXPECT_EQ(inWindow(*stack(0)->view()), Rect(0, 0, W, H));
        EXPECT_EQ(inWindow(*pushed->view()).maxY(), H);
        EXPECT_GE(inWindow(*shell->dock()).y(), H) << "the dock is out of sight";

        stack(0)->popViewControllerAnimated(false);
        // Back at the root, the stack stops 50 points above the bottom. For example, 414×896 gives
        // Rect(0, 0, 414, 846) and puts the dock at y 846.
        EXPECT_EQ(inWindow(*stack(0)->view()), Rect(0, 0, W, H - 50));
        EXPECT_EQ(inWindow(*shell->dock()), Rect(0, H - 50, W, 50));
        advance(0.2);
    }
}

TEST_F(ShellTest, ScreensThatHideTheBackButtonOrTheBottomBar) {
    auto noBack = std::make_shared<ViewController>();
    // Hiding the back button means no left item is installed, yet the dock still goes out of
    // sight.
    noBack->navigationItem().setHidesBackButton(true);
    stack(0)->pushViewController(noBack, false);
    EXPECT_FALSE(noBack->navigationItem().leftBarButtonItem());
    EXPECT_FALSE(dockShown());
    stack(0)->popViewControllerAnimated(false);
    EXPECT_TRUE(dockShown());

    auto fullScreen = std::make_shared<ViewController>();
    // With hidesBottomBarWhenPushed set, the push installs no back button and the dock stays in
    // place.
    fullScreen->setHidesBottomBarWhenPushed(true);
    stack(0)->pushViewController(fullScreen, false);
    EXPECT_FALSE(fullScreen->navigationItem().leftBarButtonItem());
    EXPECT_TRUE(dockShown());
}

TEST_F(ShellTest, SelectedIndexNotification) {
    struct Case {
        std::optional<std::string> object;
        int expected;
    } cases[] = {{"3", 3}, {"7", 3}, {"-1", 3}, {"0", 0}, {"4", 4}, {"abc", 0}, {std::nullopt, 0}, {"2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object.value_or("(none)"));
        post("selectedIndex", c.object);
        EXPECT_EQ(shownTab(), c.expected);
        EXPECT_EQ(shell->dock()->selectedIndex(), c.expected);
        // Only the item whose tag equals the expected index may be selected.
        for (auto& item : shell->dock()->items()) EXPECT_EQ(item->isSelected(), item->tag() == c.expected);
    }
}

TEST_F(ShellTest, PopToRootResetsEveryStackAndShowsTheAccountTab) {
    stack(0)->pushViewController(std::make_shared<ViewController>(), false);
    // Switches to tab 4 and pushes two screens there, so two stacks are deep and the dock is
    // hidden.
    post("selectedIndex", "4");
    stack(4)->pushViewController(std::make_shared<ViewController>(), false);
    stack(4)->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(dockShown());

    // Every stack except the account one returns to its root. Index 3 is skipped because it ends
    // with the sign-in screen pushed.
    post("popToRootViewController", std::nullopt);
    for (int i = 0; i < 5; ++i) {
        if (i != 3) {
            EXPECT_EQ(stack(i)->viewControllers().size(), 1u) << i;
        }
    }
    EXPECT_EQ(shownTab(), 3);
    EXPECT_TRUE(dockShown());
    // Nobody is signed in: the account centre, shown at the root of its stack, pushes the sign-in screen.
    ASSERT_EQ(stack(3)->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AccountCenterController>(stack(3)->viewControllers().front()));
    EXPECT_EQ(stack(3)->topViewController()->className(), "LoginController");
    EXPECT_TRUE(stack(3)->topViewController()->isVisible());
    advance(0.2);
}

TEST_F(ShellTest, LoginOutActionShowsTheHomeTab) {
    post("selectedIndex", "3");
    auto account = std::dynamic_pointer_cast<AccountCenterController>(stack(3)->viewControllers().front());
    // The shell is the account screen's LoginOutDelegate, so calling through the delegate reaches
    // the shell, which returns to tab 0.
    account->delegate()->loginOutAction();
    EXPECT_EQ(shownTab(), 0);
    EXPECT_EQ(shell->dock()->selectedIndex(), 0);
    EXPECT_TRUE(shell->dock()->items()[0]->isSelected());
    EXPECT_FALSE(shell->dock()->items()[3]->isSelected());
}

TEST_F(ShellTest, SetBadgeRemovesEveryBadgeAndABadgeTakesItsOwnTaps) {
    auto item = shell->dock()->items()[4];
    // Placed on the cart item at x = 64 × 0.5 + 4 = 36 inside the item.
    auto badge = std::make_shared<UIBadgeView>(Rect(item->frame().width() * 0.5 + 4, 0, 30, 30));
    badge->setBadgeColor(Color::orange());
    badge->setBadgeString("3");
    item->addSubview(badge);
    // A second badge on item 1 checks that setBadge clears the badges of every item, not only the
    // cart's.
    shell->dock()->items()[1]->addSubview(std::make_shared<UIBadgeView>(Rect(0, 0, 30, 30)));

    // A tap on the badge does not reach the dock item under it.
    Point onBadge = badge->convertPointToView(Point(10, 10), shell->view().get());
    shell->view()->tapAt(onBadge);
    EXPECT_EQ(shownTab(), 0);

    // The object "3" adds no badge: afterwards no item holds any UIBadgeView, and the tab is
    // unchanged.
    post("setBadge", "3");
    for (auto& i : shell->dock()->items())
        for (auto& v : i->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<UIBadgeView>(v));
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(ShellTest, OnlyOneShellAnswersAndAClosedShellLeavesNoObserver) {
    auto second = std::make_shared<MainController>();
    // Loading the second shell's view builds it, yet the posted notification moves only the first
    // shell; the second's dock stays on 0.
    second->view();
    post("selectedIndex", "2");
    EXPECT_EQ(shownTab(), 2);
    EXPECT_EQ(second->dock()->selectedIndex(), 0);
    second.reset();
    // After the second shell is released, the first still holds exactly three registrations with
    // the notification centre.
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(shell.get()), 3u);
}

TEST_F(ShellTest, TheAdvertTargetGoesToTheHomeScreen) {
    auto target = std::make_shared<ViewController>();
    auto other = std::make_shared<MainController>();
    // The target is set before the view is loaded, and it ends up on the HomeController at the
    // root of the first stack.
    other->setAdController(target);
    other->view();
    auto home = std::dynamic_pointer_cast<HomeController>(
        std::dynamic_pointer_cast<NavigationController>(other->childViewControllers()[0])->viewControllers()[0]);
    EXPECT_EQ(home->adController(), target);
    auto plainHome = std::dynamic_pointer_cast<HomeController>(stack(0)->viewControllers()[0]);
    EXPECT_FALSE(plainHome->adController());
}

}  // namespace
}  // namespace norvi
