/*
 * Tests view controller lifecycle and containment. A logging screen records each callback into the
 * fixture's shared list, and a navigation delegate logs its will-show and did-show calls, so tests
 * compare the exact order of calls for pushes, pops, tab switches and modal presentation. Other
 * tests cover touches falling through to a screen, a left bar item taking over the back tap, the
 * tab bar hiding for some screens, the parent-chain ancestor lookup, bar appearance defaults,
 * recorded URL and notification requests, and the screen's application frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Describe.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

using Log = std::vector<std::string>;

class Screen_ : public ViewController {
public:
    // log_ points at the fixture's list; a screen only appends to it and does not own it.
    Screen_(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    // The delegate's lines and the describe output identify screens by this name.
    std::string className() const override { return "Screen_" + name_; }
    void viewDidLoad() override { log_->push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override {
        // "(leaving)" marks a screen that is being removed from its parent, which tells a pop
        // apart from being covered by a push.
        log_->push_back(name_ + ".willDisappear" + (isMovingFromParentViewController() ? "(leaving)" : ""));
    }
    void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }
    void didReceiveMemoryWarning() override { log_->push_back(name_ + ".memory"); }

private:
    std::string name_;
    Log* log_;
};

class NavLog : public NavigationControllerDelegate {
public:
    explicit NavLog(Log* log) : log_(log) {}
    void willShowViewController(NavigationController&, ViewController& vc, bool) override {
        log_->push_back("willShow " + vc.className());
    }
    void didShowViewController(NavigationController&, ViewController& vc, bool) override {
        log_->push_back("didShow " + vc.className());
    }

private:
    Log* log_;
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override { resetUiStateForTesting(); }
    void TearDown() override { resetUiStateForTesting(); }
    Log log;
    std::shared_ptr<Screen_> make(const std::string& name) { return std::make_shared<Screen_>(name, &log); }
};

TEST_F(ControllerTest, NavigationAppearAndDisappearOrder) {
    auto root = make("root");
    auto nav = NavigationController::withRoot(root);
    auto navLog = std::make_shared<NavLog>(&log);
    nav->setDelegate(navLog);
    // Building the controller and setting its delegate loads no view; loading waits until the
    // window shows it.
    EXPECT_TRUE(log.empty());  // nothing loads before it is shown
    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(log,
              (Log{"root.load", "root.willAppear", "willShow Screen_root", "root.didAppear", "didShow Screen_root"}));
    EXPECT_TRUE(window->isKeyWindow());

    log.clear();
    auto detail = make("detail");
    nav->pushViewController(detail, true);
    // On a push the new screen loads first, then both "will" calls run, then both "did" calls,
    // each time with the screen's own call before the delegate's.
    EXPECT_EQ(log, (Log{"detail.load", "root.willDisappear", "detail.willAppear", "willShow Screen_detail",
                        "root.didDisappear", "detail.didAppear", "didShow Screen_detail"}));
    EXPECT_EQ(detail->navigationController(), nav);
    EXPECT_EQ(window->visibleViewController(), detail);
    EXPECT_EQ(detail->view()->superview(), nav->view());
    // The covered root's view is taken out of the hierarchy while detail is on top.
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_TRUE(nav->navigationBar()->showsBackButton());

    log.clear();
    EXPECT_TRUE(nav->tapBack());
    EXPECT_EQ(log, (Log{"detail.willDisappear(leaving)", "root.willAppear", "willShow Screen_root",
                        "detail.didDisappear", "root.didAppear", "didShow Screen_root"}));
    EXPECT_EQ(detail->navigationController(), nullptr);
    EXPECT_FALSE(nav->tapBack());  // only the root is left
    // Popping with only the root left returns null.
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);

    // Three deep, then back to the root: the middle screen gets no calls.
    nav->pushViewController(make("a"), false);
    nav->pushViewController(make("b"), false);
    log.clear();
    auto popped = nav->popToRootViewControllerAnimated(false);
    // Both pushed screens come back from the pop, but only the top one and the root get lifecycle
    // calls.
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(log, (Log{"b.willDisappear(leaving)", "root.willAppear", "willShow Screen_root", "b.didDisappear",
                        "root.didAppear", "didShow Screen_root"}));
}

class TapToDismiss : public ViewController {
public:
    int taps = 0;
    // Always returns true, so every tap counts as handled by the screen.
    bool touchesEnded(double, double) override { return ++taps > 0; }
};

TEST_F(ControllerTest, UnhandledTouchesReachTheScreen) {
    auto screen = std::make_shared<TapToDismiss>();
    auto window = std::make_shared<Window>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto label = std::make_shared<View>(Rect(0, 0, 100, 100));
    label->setUserInteractionEnabled(false);
    screen->view()->addSubview(label);
    // The label has interaction off, so it does not take the tap and the touch falls through to
    // the screen's handler.
    EXPECT_TRUE(window->tapAt(Point(50, 50)));
    EXPECT_EQ(screen->taps, 1);
}

TEST_F(ControllerTest, LeftBarItemReplacesTheBackButton) {
    auto nav = NavigationController::withRoot(make("root"));
    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto detail = make("detail");
    int backs = 0;
    detail->navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("返回", BarButtonItem::Style::Plain, [&](BarButtonItem&) { ++backs; }));
    nav->pushViewController(detail, true);
    // A custom left item hides the back button, and a back tap then runs the item's action instead
    // of popping.
    EXPECT_FALSE(nav->navigationBar()->showsBackButton());
    EXPECT_TRUE(nav->tapBack());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(nav->topViewController(), detail);  // the item's action decides
}

TEST_F(ControllerTest, TabBarHidesForScreensThatAskAndTabsSwitch) {
    auto home = NavigationController::withRoot(make("home"));
    auto cart = NavigationController::withRoot(make("cart"));
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({home, cart});
    auto window = std::make_shared<Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // No delegate here, so only the screens log, and cart does not load until its tab is shown.
    EXPECT_EQ(log, (Log{"home.load", "home.willAppear", "home.didAppear"}));
    EXPECT_TRUE(tabs->isTabBarVisible());

    auto plain = make("plain");
    home->pushViewController(plain, true);
    EXPECT_TRUE(tabs->isTabBarVisible());
    auto full = make("full");
    full->setHidesBottomBarWhenPushed(true);
    home->pushViewController(full, true);
    // The tab bar follows the top screen: it hides while "full" is on top and comes back once it
    // is popped.
    EXPECT_FALSE(tabs->isTabBarVisible());
    home->popViewControllerAnimated(true);
    EXPECT_TRUE(tabs->isTabBarVisible());
    // The popped screen has no parent chain left, so no tab bar controller is found; "plain" is
    // still in home's stack.
    EXPECT_EQ(full->tabBarController(), nullptr);
    EXPECT_EQ(plain->tabBarController(), tabs);

    log.clear();
    tabs->tapTab(1);
    EXPECT_EQ(log,
              (Log{"cart.load", "plain.willDisappear", "cart.willAppear", "plain.didDisappear", "cart.didAppear"}));
    EXPECT_EQ(window->visibleViewController()->className(), "Screen_cart");
    tabs->tapTab(0);
    tabs->tapTab(0);  // the shown tab again: its stack goes back to its root
    EXPECT_EQ(home->viewControllers().size(), 1u);
    tabs->setSelectedIndex(9);
    // An index out of range is ignored, and the selection stays at 0.
    EXPECT_EQ(tabs->selectedIndex(), 0);

    // A screen that does not extend under the bars sits between them.
    auto boxed = make("boxed");
    boxed->setEdgesForExtendedLayout(ViewController::RectEdge::None);
    home->pushViewController(boxed, false);
    // 64 = 20 for the status bar + 44 for the navigation bar; 49 is the tab bar, so the height is
    // 568 - 64 - 49 = 455.
    EXPECT_EQ(boxed->view()->frame(), Rect(0, 64, 320, 568 - 64 - 49));
    // The tab bar's view sits beside the navigation controller's view, and the navigation bar
    // beside the boxed screen's view.
    EXPECT_EQ(describe(*window),
              "Window (0, 0, 320, 568)\n"
              "  View (0, 0, 320, 568) screen=TabBarController\n"
              "    View (0, 0, 320, 568) screen=NavigationController\n"
              "      View (0, 64, 320, 455) screen=Screen_boxed\n"
              "      NavigationBar (0, 20, 320, 44) back=\"Back\"\n"
              "    TabBar (0, 519, 320, 49) items=[\"\"*, \"\"]\n");
}

// Containers above a screen are found through its parents, however deep, and only through them: a
// presenting screen is not a parent, and a container below the screen is not above it.
TEST_F(ControllerTest, NearestAncestorWalksTheParentChainOnly) {
    auto deep = make("deep");
    auto nav = NavigationController::withRoot(make("first"));
    nav->pushViewController(deep, false);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav, make("other")});

    EXPECT_EQ(deep->nearestAncestor<NavigationController>(), nav);
    EXPECT_EQ(deep->nearestAncestor<TabBarController>(), tabs);
    // nav is deep's direct parent, so it is found before tabs even though both are
    // ViewControllers.
    EXPECT_EQ(deep->nearestAncestor<ViewController>(), nav);  // the nearest one wins
    EXPECT_EQ(deep->tabBarController(), tabs);
    // tabs has no parent, so nothing is above it.
    EXPECT_EQ(tabs->nearestAncestor<ViewController>(), nullptr);
    EXPECT_EQ(nav->nearestAncestor<NavigationController>(), nullptr);  // itself is not above itself

    auto window = std::make_shared<Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    auto presented = make("presented");
    ASSERT_TRUE(deep->presentViewController(presented, false));
    // deep's containers are not found from the presented screen, because presenting does not make
    // deep its parent.
    EXPECT_EQ(presented->nearestAncestor<TabBarController>(), nullptr);
    EXPECT_EQ(presented->nearestAncestor<NavigationController>(), nullptr);
    presented->dismissViewController(false);
}

TEST_F(ControllerTest, ModalPresentationCoversAndDismissReturns) {
    auto root = make("root");
    auto nav = NavigationController::withRoot(root);
    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    log.clear();

    auto login = make("login");
    auto loginNav = NavigationController::withRoot(login);
    bool presentedDone = false;
    EXPECT_TRUE(root->presentViewController(loginNav, true, [&] { presentedDone = true; }));
    EXPECT_TRUE(presentedDone);
    EXPECT_EQ(log,
              (Log{"login.load", "root.willDisappear", "login.willAppear", "root.didDisappear", "login.didAppear"}));
    EXPECT_EQ(window->visibleViewController(), login);
    // The presenting controller is the navigation controller around root, not root itself, even
    // though root made the call.
    EXPECT_EQ(login->presentingViewController(), nav);  // the presentation context
    EXPECT_EQ(root->presentedViewController(), loginNav);
    // A second presentation while one is up returns false.
    EXPECT_FALSE(root->presentViewController(make("second"), true));  // one at a time

    // A screen pushed inside the modal flow, then the flow closes from inside.
    auto step = make("step");
    loginNav->pushViewController(step, true);
    log.clear();
    step->dismissViewController(true);
    // Dismissing from a screen pushed inside the modal flow closes the whole flow. Only its top
    // screen and root get calls, and step gets no "(leaving)" because it is not removed from its
    // parent.
    EXPECT_EQ(log, (Log{"step.willDisappear", "root.willAppear", "step.didDisappear", "root.didAppear"}));
    EXPECT_EQ(window->visibleViewController(), root);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(login->presentingViewController(), nullptr);
    // The modal navigation controller's view leaves the hierarchy.
    EXPECT_EQ(loginNav->view()->superview(), nullptr);
}

TEST_F(ControllerTest, ScreenPresentedBeforeTheWindowShowsComesUpOnTop) {
    auto shell = make("shell");
    auto guide = make("guide");
    shell->presentViewController(guide, false);
    // A presentation made before any window logs nothing; it comes up when the window shows.
    EXPECT_TRUE(log.empty());
    auto window = std::make_shared<Window>();
    window->setRootViewController(shell);
    window->makeKeyAndVisible();
    EXPECT_EQ(window->visibleViewController(), guide);
    // The presented view is the window's topmost subview.
    EXPECT_EQ(window->subviews().back(), guide->view());
    EXPECT_FALSE(shell->isVisible());
    log.clear();
    Application::shared().receiveMemoryWarning();
    // The memory warning reaches the presenting screen before the one it presents.
    EXPECT_EQ(log, (Log{"shell.memory", "guide.memory"}));
    guide->dismissViewController(false);
    EXPECT_TRUE(shell->isVisible());
    // After the dismissal the covered shell reappears, and didAppear is its last call.
    EXPECT_EQ(log.back(), "shell.didAppear");
}

TEST_F(ControllerTest, AppearanceReachesEveryBarAndAppRecordsRequests) {
    auto early = std::make_shared<NavigationController>();
    NavigationBar::appearance().barTintColor = Color::rgb(252, 111, 7);
    NavigationBar::appearance().titleTextAttributes.color = Color::white();
    auto late = std::make_shared<NavigationController>();
    // The appearance reaches bars made both before and after it was set.
    EXPECT_EQ(early->navigationBar()->barTintColor(), Color::rgb(252, 111, 7));
    EXPECT_EQ(late->navigationBar()->titleTextAttributes().color, Color::white());
    late->navigationBar()->setBarTintColor(Color::black());
    // A value set on one bar overrides the appearance for that bar.
    EXPECT_EQ(late->navigationBar()->barTintColor(), Color::black());

    auto& app = Application::shared();
    // The open fails while no scheme is installed, yet the request is still recorded, as
    // openedURLs shows below.
    EXPECT_FALSE(app.openURL("weixin://pay?x=1"));
    app.setInstalledSchemes({"weixin"});
    // The scheme match ignores case, and a string with no scheme cannot be opened.
    EXPECT_TRUE(app.canOpenURL("WEIXIN://pay"));
    EXPECT_FALSE(app.canOpenURL("no scheme here"));
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"weixin://pay?x=1"}));
    app.scheduleLocalNotification({1.0, "hi", "", 0});
    app.cancelAllLocalNotifications();
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
    // Cancelling empties the scheduled list and is counted once.
    EXPECT_EQ(app.cancelAllLocalNotificationsCount(), 1);

    Screen::main().setForTesting(Size(320, 480));
    // On a 320 x 480 screen the application frame starts below the 20-point status bar: 480 - 20 =
    // 460.
    EXPECT_EQ(Screen::main().applicationFrame(), Rect(0, 20, 320, 460));
    Screen::main().resetForTesting();
}

}  // namespace
}  // namespace norvi
