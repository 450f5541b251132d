/*
 * Builds the five-tab shell. viewDidLoad creates the navigation stacks in dock order, then the
 * dock items, then subscribes to the app-wide notifications through one process-wide registration.
 * The shell is each stack's navigation delegate. When a screen is pushed above a root it slides
 * the dock away and gives that screen a back button that pops the selected tab. When a root
 * returns it puts the dock back and rebuilds the group-buy and mall addresses. Notification
 * handlers hold only weak pointers, and the destructor unsubscribes only a shell that registered.
 */
#include "core/MainController.h"

#include <algorithm>
#include <cstdio>

#include "account/AccountCenterController.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/DockItem.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/UIBadgeView.h"
#include "home/HomeController.h"
#include "home/MyWebViewController2.h"
#include "home/MyWebViewController3.h"
#include "orders/ShopCartController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

// Tab indices 0 to 4, in the order of addAllChildControllers and addDockItems; selectedIndex
// ignores any other value.
constexpr int kTabCount = 5;

// The shell that answers the app-wide notifications; one per run.
std::weak_ptr<MainController>& registeredShell() {
    // Only the first live shell subscribes. A later shell that finds it still alive stays silent,
    // and once it is gone the next shell to load takes over.
    static std::weak_ptr<MainController> shell;
    return shell;
}

std::string webAddress(const char* pattern, const GlobalVariables& app) {
    std::string domain = app.configText("domain").value_or("");
    std::string session = app.session_id().value_or("");
    int needed = std::snprintf(nullptr, 0, pattern, domain.c_str(), static_cast<int>(app.curCityID()), session.c_str());
    std::string out(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, domain.c_str(), static_cast<int>(app.curCityID()),
                  session.c_str());
    return out;
}

}  // namespace

// Only a shell that won the registration has observers to remove.
MainController::~MainController() {
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
}

std::string MainController::groupBuyAddress(const GlobalVariables& app) {
    return webAddress("http://%s/html/%d/tuan/index.html?sess_id=%s", app);
}

std::string MainController::mallAddress(const GlobalVariables& app) {
    return webAddress("http://%s/html/%d/shop/index.html?sess_id=%s", app);
}

// The order matters: the children read norviApp_, and the dock items are matched to the children
// by index.
void MainController::viewDidLoad() {
    DockController::viewDidLoad();
    norviApp_ = &GlobalVariables::sharedInstance();
    addAllChildControllers();
    addDockItems();
    registerObservers();
}

void MainController::registerObservers() {
    auto& shell = registeredShell();
    // Another shell is live, so this one adds no observers and observing_ stays false.
    if (shell.lock()) return;
    auto me = self<MainController>();
    shell = me;
    observing_ = true;
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<MainController> weak = me;
    // Wraps a member handler so that a notification arriving after the shell is gone does nothing,
    // and the center holds no strong reference to the shell.
    auto handler = [weak](void (MainController::*fn)(const Notification&)) {
        return [weak, fn](const Notification& note) {
            if (auto s = weak.lock()) ((*s).*fn)(note);
        };
    };
    // Removing first keeps a single handler per name if this code runs again.
    center.removeObserver(this, "setBadge");
    center.addObserver(this, "setBadge", handler(&MainController::setBadge));
    center.removeObserver(this, "selectedIndex");
    center.addObserver(this, "selectedIndex", handler(&MainController::selectedIndex));
    center.removeObserver(this, "popToRootViewController");
    center.addObserver(this, "popToRootViewController", handler(&MainController::popToRootViewController));
}

// Each stack reports to this shell, which drives the dock sliding and the back button in willShow
// and didShow.
std::shared_ptr<NavigationController> MainController::wrap(const std::shared_ptr<ViewController>& root) {
    auto nav = MyNaController::withRoot(root);
    nav->setDelegate(std::weak_ptr<NavigationControllerDelegate>(self<MainController>()));
    return nav;
}

void MainController::addAllChildControllers() {
    auto home = std::make_shared<HomeController>();
    auto homeNav = wrap(home);
    // The ad screen reaches the home tab only if it was set before viewDidLoad.
    if (adController_) home->setAdController(adController_);
    addChildViewController(homeNav);

    hostStr_ = groupBuyAddress(*norviApp_);
    myWebViewController2_ = std::make_shared<MyWebViewController2>();
    myWebViewController2_->setUrl(hostStr_);
    myWebViewController2_->setTitleStr("团购列表");
    addChildViewController(wrap(myWebViewController2_));

    hostStr2_ = mallAddress(*norviApp_);
    myWebViewController3_ = std::make_shared<MyWebViewController3>();
    myWebViewController3_->setUrl(hostStr2_);
    myWebViewController3_->setTitleStr("商品列表");
    addChildViewController(wrap(myWebViewController3_));

    auto account = std::make_shared<AccountCenterController>();
    auto accountNav = wrap(account);
    // The account screen's session-lost report lands in loginOutAction.
    account->setDelegate(std::weak_ptr<LoginOutDelegate>(self<MainController>()));
    addChildViewController(accountNav);

    addChildViewController(wrap(std::make_shared<ShopCartController>()));
}

void MainController::addDockItems() {
    dock()->setBackgroundPatternImage(Image::named("banner.png"));
    dock()->addItemWithIcon("tab_b_0.png", "tab_r_0.png", "首页");
    dock()->addItemWithIcon("tab_b_1.png", "tab_r_1.png", "团购");
    dock()->addItemWithIcon("tab_b_2.png", "tab_r_2.png", "商城");
    dock()->addItemWithIcon("tab_b_3.png", "tab_r_3.png", "用户");
    dock()->addItemWithIcon("tab_b_4.png", "tab_r_4.png", "购物车");
}

// Does nothing for an out-of-range selection or for a tab that is not a navigation stack.
void MainController::back() {
    const auto& children = childViewControllers();
    std::int32_t index = dock()->selectedIndex();
    if (index < 0 || index >= static_cast<std::int32_t>(children.size())) return;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(children[static_cast<std::size_t>(index)]))
        nav->popViewControllerAnimated(true);
}

void MainController::loginOutAction() {
    // Passes 3, the account tab the logout comes from, as the previous index whatever is selected,
    // then selects home.
    dockItemSelected(*dock(), 3, 0);
    dock()->itemClick(dock()->itemAt(0));
    dock()->setSelectedIndex(0);
}

void MainController::setBadge(const Notification& /*note*/) {
    // The cart count is never filled, so the badge path only ever removes badges.
    for (auto& item : dock()->items()) {
        // A copy, since removing a badge changes the item's subviews during the loop.
        auto subs = item->subviews();
        for (auto& v : subs)
            if (std::dynamic_pointer_cast<UIBadgeView>(v)) v->removeFromSuperview();
    }
}

void MainController::selectedIndex(const Notification& note) {
    std::int32_t index = textIntValue(note.object.value_or(""));
    // The notification's text is the tab index, so "1" opens group-buy; any value outside 0 to 4
    // is ignored.
    if (index < 0 || index >= kTabCount) return;
    // Keeps the shell alive until the switch ends, even if a dock callback drops its other owners.
    auto keep = shared_from_this();
    dockItemSelected(*dock(), dock()->selectedIndex(), index);
    dock()->itemClick(dock()->itemAt(index));
    dock()->setSelectedIndex(index);
}

void MainController::popToRootViewController(const Notification& /*note*/) {
    auto keep = shared_from_this();
    // A copy of the children list, iterated while the stacks pop.
    auto children = childViewControllers();
    for (auto& child : children)
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(child))
            nav->popToRootViewControllerAnimated(false);
    // Ends on the account tab through the selectedIndex handler.
    NotificationCenter::defaultCenter().postNotification("selectedIndex", std::string("3"));
}

void MainController::willShowViewController(NavigationController& nav, ViewController& vc, bool /*animated*/) {
    if (vc.hidesBottomBarWhenPushed()) return;
    const auto& stack = nav.viewControllers();
    // Root screens keep the dock; only a pushed screen hides it.
    if (stack.empty() || stack.front().get() == &vc) return;
    Rect app = Screen::main().applicationFrame();
    auto dockView = dock();
    auto navView = nav.view();
    const double shellHeight = view()->bounds().height();
    View::animate(0.1, [&] {
        Rect d = dockView->frame();
        // The dock moves below the application frame: with a frame 460 high and a dock 49 high,
        // its top goes to 509.
        dockView->setFrame(Rect(0, app.height() + d.height(), d.width(), d.height()));
        // With the dock gone the stack reaches the shell's bottom edge, and no further: a stack that reached
        // past it laid its pushed screens out taller than the screen.
        Rect n = navView->frame();
        navView->setFrame(Rect(n.x(), n.y(), n.width(), std::max(0.0, shellHeight - n.y())));
    });
    if (!vc.navigationItem().hidesBackButton()) {
        auto weak = weakSelf<MainController>();
        // The back icon pops the selected tab's stack; the weak capture keeps the item from owning
        // the shell.
        vc.navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
            if (auto s = weak.lock()) s->back();
        }));
    }
}

void MainController::didShowViewController(NavigationController& nav, ViewController& vc, bool /*animated*/) {
    if (vc.hidesBottomBarWhenPushed()) return;
    const auto& stack = nav.viewControllers();
    // Only a stack's root brings the dock back.
    if (stack.empty() || stack.front().get() != &vc) return;
    auto navView = nav.view();
    auto dockView = dock();
    auto shellView = view();
    // The stack ends where the dock begins, whatever the status bar's height.
    Rect n = navView->frame();
    // For example, a shell 480 high with the stack's top at y 20 gives the stack 460 -
    // kDockHeight.
    navView->setFrame(Rect(n.x(), n.y(), n.width(), std::max(0.0, shellView->bounds().height() - kDockHeight - n.y())));
    View::animate(0.1, [&] {
        dockView->setFrame(Rect(0, shellView->frame().height() - kDockHeight, shellView->frame().width(), kDockHeight));
    });
    // Returning to any root refreshes both web tabs, so a changed city or session reaches them.
    rebuildWebAddresses();
}

void MainController::rebuildWebAddresses() {
    // The state object is asked afresh: the addresses follow the city and session of this moment.
    norviApp_ = &GlobalVariables::sharedInstance();
    hostStr_ = groupBuyAddress(*norviApp_);
    hostStr2_ = mallAddress(*norviApp_);
    // These are null until addAllChildControllers has run.
    if (myWebViewController2_) myWebViewController2_->setUrl(hostStr_);
    if (myWebViewController3_) myWebViewController3_->setUrl(hostStr2_);
}

}  // namespace norvi
