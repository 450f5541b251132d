#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class NavLayoutScreen : public ViewController {
public:
    explicit NavLayoutScreen(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return "NavLayoutScreen_" + name_; }

private:
    std::string name_;
};

// Resizes the stack's view as a shell with a dock does: taller while a screen is pushed over the root,
// shorter again once the root is back (after the root has appeared).
class DockLikeShell : public NavigationControllerDelegate {
public:
    void willShowViewController(NavigationController& nav, ViewController& vc, bool) override {
        if (nav.viewControllers().front().get() != &vc) nav.view()->setFrame(Rect(0, 0, 320, 578));
    }
    void didShowViewController(NavigationController& nav, ViewController& vc, bool) override {
        if (nav.viewControllers().front().get() == &vc) nav.view()->setFrame(Rect(0, 0, 320, 518));
    }
};

class NavigationLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { resetUiStateForTesting(); }
    void TearDown() override { resetUiStateForTesting(); }
    std::shared_ptr<Window> show(const std::shared_ptr<ViewController>& root) {
        auto window = std::make_shared<Window>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return window;
    }
};

TEST_F(NavigationLayoutTest, BarPlacesTheTopItemsViewsWhereAFingerReachesThem) {
    auto root = std::make_shared<NavLayoutScreen>("root");
    int leftTaps = 0;
    auto left = std::make_shared<Button>(Rect(0, 0, 40, 30));
    left->addTarget([&](Control&) { ++leftTaps; }, ControlEvent::TouchUpInside);
    auto right = std::make_shared<View>(Rect(0, 0, 50, 30));
    auto title = std::make_shared<View>(Rect(0, 0, 100, 30));
    root->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(left));
    root->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(right));
    root->navigationItem().setTitleView(title);
    auto nav = NavigationController::withRoot(root);
    auto window = show(nav);

    auto bar = nav->navigationBar();
    auto inBar = [&](const std::shared_ptr<View>& v) { return v->convertRectToView(v->bounds(), bar.get()); };
    ASSERT_TRUE(left->isDescendantOf(*bar));
    EXPECT_EQ(inBar(left), Rect(8, 7, 40, 30));
    EXPECT_EQ(inBar(right), Rect(262, 7, 50, 30));
    EXPECT_EQ(inBar(title), Rect(110, 7, 100, 30));
    EXPECT_EQ(left->frame(), Rect(0, 0, 40, 30));  // the screen's own frame stays
    EXPECT_TRUE(window->tapAt(Point(20, 40)));
    EXPECT_EQ(leftTaps, 1);

    // A pushed screen without items takes them off the bar; popping back puts them there again.
    nav->pushViewController(std::make_shared<NavLayoutScreen>("pushed"), false);
    window->layoutIfNeeded();
    EXPECT_FALSE(left->isDescendantOf(*bar));
    EXPECT_FALSE(title->isDescendantOf(*bar));
    nav->popViewControllerAnimated(false);
    window->layoutIfNeeded();
    EXPECT_TRUE(left->isDescendantOf(*bar));
    EXPECT_EQ(inBar(right), Rect(262, 7, 50, 30));
}

TEST_F(NavigationLayoutTest, RootViewFitsTheStackAgainAfterAPushAndAPop) {
    // A stack that a shell resizes after its root appeared.
    {
        auto root = std::make_shared<NavLayoutScreen>("root");
        auto nav = NavigationController::withRoot(root);
        auto shell = std::make_shared<DockLikeShell>();
        nav->setDelegate(shell);
        auto window = show(nav);
        nav->view()->setFrame(Rect(0, 0, 320, 518));
        window->layoutIfNeeded();
        EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 518));  // under the translucent bar
        nav->pushViewController(std::make_shared<NavLayoutScreen>("pushed"), true);
        nav->popViewControllerAnimated(true);
        window->layoutIfNeeded();
        EXPECT_EQ(nav->view()->frame(), Rect(0, 0, 320, 518));
        EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 518));  // under the translucent bar
    }
    // A tab bar hidden by a pushed screen and shown again by the pop.
    {
        auto root = std::make_shared<NavLayoutScreen>("boxed");
        root->setEdgesForExtendedLayout(ViewController::RectEdge::None);
        auto nav = NavigationController::withRoot(root);
        auto tabs = std::make_shared<TabBarController>();
        tabs->setViewControllers({nav});
        auto window = show(tabs);
        const Rect between(0, 64, 320, 568 - 64 - 49);
        EXPECT_EQ(root->view()->frame(), between);
        auto full = std::make_shared<NavLayoutScreen>("full");
        full->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(full, true);
        nav->popViewControllerAnimated(true);
        EXPECT_EQ(root->view()->frame(), between);
    }
}

TEST(ScrollViewOffsets, OffsetsThatAreNotFiniteAreIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Point bad[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}, {nan, inf}};
    for (const Point& p : bad) {
        auto view = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
        view->setContentSize(Size(100, 1000));
        view->setContentOffset(Point(0, 40));
        view->setContentOffset(p);
        EXPECT_EQ(view->contentOffset(), Point(0, 40)) << p.x << ", " << p.y;
        view->setContentOffset(p, true);
        view->dragBy(p.x, p.y);
        EXPECT_EQ(view->contentOffset(), Point(0, 40)) << p.x << ", " << p.y;
        EXPECT_TRUE(std::isfinite(view->bounds().y()));
    }
}

}  // namespace
}  // namespace norvi
