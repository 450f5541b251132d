/*
 * Checks where navigation and tab containers put bar items, screen views, scroll-view insets and
 * the first visible row. It covers translucent, opaque and picture-styled bars, pushes and pops,
 * and a shell that resizes the stack. show() makes a key window, installs the root and lays out
 * once, so frames are settled before any check. The expected numbers assume a 320x568 window, a
 * bar that ends at y 64 and a 49-point tab bar. Shared UI state is reset around every test. A
 * separate test requires a scroll view to ignore non-finite offsets.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class NavLayoutScreen : public ViewController {
public:
    explicit NavLayoutScreen(std::string name) : name_(std::move(name)) {}
    // Adds the given name, so each screen reports a class name of its own.
    std::string className() const override { return "NavLayoutScreen_" + name_; }

private:
    std::string name_;
};

// Resizes the stack's view as a shell with a dock does: taller while a screen is pushed over the root,
// shorter again once the root is back (after the root has appeared).
class DockLikeShell : public NavigationControllerDelegate {
public:
    void willShowViewController(NavigationController& nav, ViewController& vc, bool) override {
        // Any screen other than the front one makes the stack's view 568 tall as it is about to
        // show.
        if (nav.viewControllers().front().get() != &vc) nav.view()->setFrame(Rect(0, 0, 320, 568));
    }
    void didShowViewController(NavigationController& nav, ViewController& vc, bool) override {
        // Once the front screen has appeared, the view shrinks back to 518.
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
        // Layout runs once here, so frames are final before the tests read them.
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
    // Converts each view's bounds into bar coordinates, so the checks do not depend on where the
    // bar sits in the window.
    auto inBar = [&](const std::shared_ptr<View>& v) { return v->convertRectToView(v->bounds(), bar.get()); };
    ASSERT_TRUE(left->isDescendantOf(*bar));
    EXPECT_EQ(inBar(left), Rect(8, 7, 40, 30));
    // Right item: 320 − 8 − 50 = 262. Title centred: (320 − 100) / 2 = 110.
    EXPECT_EQ(inBar(right), Rect(262, 7, 50, 30));
    EXPECT_EQ(inBar(title), Rect(110, 7, 100, 30));
    // The frame stays (0, 0) while the converted position is (8, 7), so the bar sets the view
    // inside a holder rather than moving it.
    EXPECT_EQ(left->frame(), Rect(0, 0, 40, 30));  // the screen's own frame stays
    // The tap point falls on the left button as the bar placed it, and the button's handler runs
    // once.
    EXPECT_TRUE(window->tapAt(Point(20, 40)));
    EXPECT_EQ(leftTaps, 1);

    // A pushed screen without items takes them off the bar; popping back puts them there again.
    nav->pushViewController(std::make_shared<NavLayoutScreen>("pushed"), false);
    window->layoutIfNeeded();
    // The pushed screen has no items, so the root's views leave the bar.
    EXPECT_FALSE(left->isDescendantOf(*bar));
    EXPECT_FALSE(title->isDescendantOf(*bar));
    nav->popViewControllerAnimated(false);
    window->layoutIfNeeded();
    // After the pop, the root's items are back at the same places.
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
        // Resized after the root appeared, as a shell with a dock does.
        nav->view()->setFrame(Rect(0, 0, 320, 518));
        window->layoutIfNeeded();
        EXPECT_EQ(root->view()->frame(), Rect(0, 0, 320, 518));  // under the translucent bar
        // The animated push and the immediate pop run the delegate, which sets 568 on the push and
        // 518 again on the pop.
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
        // Without extended edges the root sits between the bars: 568 − 64 − 49 = 455 tall,
        // starting at y 64.
        const Rect between(0, 64, 320, 568 - 64 - 49);
        EXPECT_EQ(root->view()->frame(), between);
        auto full = std::make_shared<NavLayoutScreen>("full");
        // Pushing this screen hides the tab bar; the check after the pop requires the root back at
        // the same frame.
        full->setHidesBottomBarWhenPushed(true);
        nav->pushViewController(full, true);
        nav->popViewControllerAnimated(true);
        EXPECT_EQ(root->view()->frame(), between);
    }
}

// A screen whose content is a scroll view with one 44-point row at its top, placed as its view, as its first
// subview, or behind another subview.
class RowScreen : public ViewController {
public:
    enum class Place { View, FirstSubview, SecondSubview };
    explicit RowScreen(Place place, EdgeInsets ownInset = EdgeInsets()) : place_(place), ownInset_(ownInset) {}
    // The scroll view fills the screen with its own inset. Its 2000-point content lets it scroll
    // to the 300 offset used later.
    void loadView() override {
        const Rect screen(0, 0, 320, 568);
        scroll = std::make_shared<ScrollView>(screen);
        scroll->setContentInset(ownInset_);
        scroll->setContentSize(Size(320, 2000));
        row = std::make_shared<View>(Rect(0, 0, 320, 44));
        scroll->addSubview(row);
        if (place_ == Place::View) {
            setView(scroll);
            return;
        }
        auto root = std::make_shared<View>(screen);
        // A 10-point view goes in first, so the scroll view becomes the second subview. The cases
        // expect no bar inset then.
        if (place_ == Place::SecondSubview) root->addSubview(std::make_shared<View>(Rect(0, 0, 320, 10)));
        root->addSubview(scroll);
        setView(root);
    }
    // Where a person sees the first row.
    Rect rowInWindow() const { return row->convertRectToView(row->bounds(), nullptr); }

    // Public so the tests can reach the scroll view and row once loadView has run.
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<View> row;

private:
    Place place_;
    EdgeInsets ownInset_;
};

// A pushed screen that makes its stack's bar opaque, as the client's detail screens do.
class OpaqueBarScreen : public ViewController {
public:
    void viewDidLoad() override {
        setEdgesForExtendedLayout(RectEdge::None);
        // The stack is looked up first, since the screen may not be in one when its view loads.
        if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    }
};

TEST_F(NavigationLayoutTest, AViewUnderATranslucentBarIsInsetAndAnOpaqueBarPlacesItBelow) {
    using Place = RowScreen::Place;
    // Makes a 320x64 RGBA picture with every colour byte 200 and alpha set to alpha × 255,
    // truncated: solid(1) gives 255, solid(0.9) gives 229.
    const auto solid = [](double alpha) {
        std::vector<std::uint8_t> rgba(320 * 64 * 4, 200);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = static_cast<std::uint8_t>(alpha * 255);
        return Image::withPixels(320, 64, std::move(rgba));
    };
    enum class Bar { Translucent, SetOpaque, OpaqueImage, SeeThroughImage };
    // One layout case: the containment place, the bar style, the extended edges as a bit mask,
    // whether insets adjust, whether a tab controller wraps the stack, and whether its bar is
    // opaque. The last three fields are the expected results.
    struct Case {
        const char* name;
        Place place;
        Bar bar;
        unsigned edges;
        bool adjusts;
        bool inTabs;
        bool opaqueTabBar;
        Rect view;         // the screen's view in the stack
        EdgeInsets inset;  // the scroll view's insets (its own bottom 10 included)
        double rowY;       // the first row's top in the window
    } cases[] = {
        {"table as the view", Place::View, Bar::Translucent, ViewController::RectEdge::All, true, false, false,
         Rect(0, 0, 320, 568), EdgeInsets(64, 0, 10, 0), 64},
        {"table as the first subview", Place::FirstSubview, Bar::Translucent, ViewController::RectEdge::All, true,
         false, false, Rect(0, 0, 320, 568), EdgeInsets(64, 0, 10, 0), 64},
        {"a table behind another view is left alone", Place::SecondSubview, Bar::Translucent,
         ViewController::RectEdge::All, true, false, false, Rect(0, 0, 320, 568), EdgeInsets(0, 0, 10, 0), 0},
        {"adjusting turned off", Place::View, Bar::Translucent, ViewController::RectEdge::All, false, false, false,
         Rect(0, 0, 320, 568), EdgeInsets(0, 0, 10, 0), 0},
        {"no extended edges", Place::View, Bar::Translucent, ViewController::RectEdge::None, true, false, false,
         Rect(0, 64, 320, 504), EdgeInsets(0, 0, 10, 0), 64},
        {"bar set opaque", Place::View, Bar::SetOpaque, ViewController::RectEdge::All, true, false, false,
         Rect(0, 64, 320, 504), EdgeInsets(0, 0, 10, 0), 64},
        {"bar styled with an opaque picture", Place::FirstSubview, Bar::OpaqueImage, ViewController::RectEdge::All,
         true, false, false, Rect(0, 64, 320, 504), EdgeInsets(0, 0, 10, 0), 64},
        {"bar styled with a see-through picture", Place::View, Bar::SeeThroughImage, ViewController::RectEdge::All,
         true, false, false, Rect(0, 0, 320, 568), EdgeInsets(64, 0, 10, 0), 64},
        {"under a translucent tab bar too", Place::View, Bar::Translucent, ViewController::RectEdge::All, true, true,
         false, Rect(0, 0, 320, 568), EdgeInsets(64, 0, 10 + 49, 0), 64},
        {"above an opaque tab bar", Place::View, Bar::Translucent, ViewController::RectEdge::All, true, true, true,
         Rect(0, 0, 320, 568 - 49), EdgeInsets(64, 0, 10, 0), 64},
        {"above a tab bar by its edges", Place::View, Bar::OpaqueImage, ViewController::RectEdge::Top, true, true,
         false, Rect(0, 64, 320, 568 - 64 - 49), EdgeInsets(0, 0, 10, 0), 64},
    };
    // For example, "no extended edges" puts the view at y 64 with 568 − 64 = 504 height. The inset
    // keeps only the own bottom 10, and the row still lands at y 64. "under a translucent tab bar
    // too" adds 49 to that bottom, giving 59.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset, so the window and stack of the previous case are gone
        // first.
        resetUiStateForTesting();
        if (c.bar == Bar::OpaqueImage) NavigationBar::appearance().backgroundImage = solid(1);
        if (c.bar == Bar::SeeThroughImage) NavigationBar::appearance().backgroundImage = solid(0.9);
        auto root = std::make_shared<RowScreen>(c.place, EdgeInsets(0, 0, 10, 0));
        root->setEdgesForExtendedLayout(c.edges);
        root->setAutomaticallyAdjustsScrollViewInsets(c.adjusts);
        auto nav = NavigationController::withRoot(root);
        if (c.bar == Bar::SetOpaque) nav->navigationBar()->setTranslucent(false);
        std::shared_ptr<ViewController> shown = nav;
        if (c.inTabs) {
            auto tabs = std::make_shared<TabBarController>();
            tabs->setViewControllers({nav});
            if (c.opaqueTabBar) tabs->tabBar()->setTranslucent(false);
            shown = tabs;
        }
        auto window = show(shown);
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(root->view()->frame(), c.view);
            EXPECT_EQ(root->scroll->contentInset(), c.inset);
            // The indicator inset must follow the content inset's top.
            EXPECT_EQ(root->scroll->scrollIndicatorInsets().top, c.inset.top);
            EXPECT_EQ(root->rowInWindow(), Rect(0, c.rowY, 320, 44));
        };
        check("first show");
        nav->pushViewController(std::make_shared<NavLayoutScreen>("plain"), true);
        nav->popViewControllerAnimated(true);
        window->layoutIfNeeded();
        // The same values after a return, so the return neither adds the bar's share a second time
        // nor drops it.
        check("after a return");
        // Scrolled down, a new fit leaves the offset where the person put it.
        root->scroll->setContentOffset(Point(0, 300));
        // Fits the top screen again. It must not move the offset set just above.
        nav->fitTopView();
        EXPECT_EQ(root->scroll->contentOffset(), Point(0, 300));
    }
}

TEST_F(NavigationLayoutTest, APushedScreenThatMakesTheBarOpaqueLeavesTheRootsFirstRowWhereItWas) {
    for (auto place : {RowScreen::Place::View, RowScreen::Place::FirstSubview}) {
        auto root = std::make_shared<RowScreen>(place, EdgeInsets(0, 0, 10, 0));
        auto nav = NavigationController::withRoot(root);
        auto window = show(nav);
        EXPECT_EQ(root->rowInWindow(), Rect(0, 64, 320, 44));
        // This screen makes the whole stack's bar opaque on load, so the root is laid out again
        // under an opaque bar when it returns.
        nav->pushViewController(std::make_shared<OpaqueBarScreen>(), true);
        nav->popViewControllerAnimated(true);
        window->layoutIfNeeded();
        // Now below the opaque bar, the bar's share of the inset given back and its own kept.
        EXPECT_EQ(root->view()->frame(), Rect(0, 64, 320, 504));
        EXPECT_EQ(root->scroll->contentInset(), EdgeInsets(0, 0, 10, 0));
        // The row stays at y 64: before, through a 64 top inset in a full-height view; after,
        // through the view's own origin at 64.
        EXPECT_EQ(root->rowInWindow(), Rect(0, 64, 320, 44));
        // Turning the adjusting off later gives back nothing more.
        root->setAutomaticallyAdjustsScrollViewInsets(false);
        // Only the bar's share was ever added, so turning adjustment off leaves the own 10 as it
        // is.
        EXPECT_EQ(root->scroll->contentInset(), EdgeInsets(0, 0, 10, 0));
    }
}

TEST(ScrollViewOffsets, OffsetsThatAreNotFiniteAreIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Point bad[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}, {nan, inf}};
    for (const Point& p : bad) {
        auto view = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
        view->setContentSize(Size(100, 1000));
        // A known finite offset first, so an ignored bad one shows as no change.
        view->setContentOffset(Point(0, 40));
        view->setContentOffset(p);
        EXPECT_EQ(view->contentOffset(), Point(0, 40)) << p.x << ", " << p.y;
        view->setContentOffset(p, true);
        // Neither an animated set nor a drag by non-finite amounts may move the offset.
        view->dragBy(p.x, p.y);
        EXPECT_EQ(view->contentOffset(), Point(0, 40)) << p.x << ", " << p.y;
        // The bounds origin follows the offset and must stay finite too.
        EXPECT_TRUE(std::isfinite(view->bounds().y()));
    }
}

}  // namespace
}  // namespace norvi
