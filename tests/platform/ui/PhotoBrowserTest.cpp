/*
 * Tests a photo browser built from a list of addresses. The opening index is clamped into the
 * list, swipes move the current index within it, openedIndex keeps the starting point, and the
 * title reads position over count. The label in the browser's view must follow the current
 * address. Closing must pop when the browser was pushed and dismiss when it was presented. The
 * fixture's members are created in declaration order, so root and window exist before SetUp puts a
 * navigation stack over root into a key window.
 */
#include <gtest/gtest.h>

#include "platform/ui/Describe.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class PhotoBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetUiStateForTesting();
        nav = NavigationController::withRoot(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override { resetUiStateForTesting(); }

    // The address the browser's view shows.
    static std::string shownAddress(PhotoBrowser& browser) {
        for (const auto& sub : browser.view()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(sub)) return label->text();
        return "(no label)";
    }

    const std::vector<std::string> photos{"http://127.0.0.1/a.jpg", "http://127.0.0.1/b.jpg", "http://127.0.0.1/c.jpg"};
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window = std::make_shared<Window>();
};

TEST_F(PhotoBrowserTest, OpensAtTheGivenPhotoWithTheIndexClampedIntoTheList) {
    struct Case {
        int given;
        int opened;
        const char* title;
    };
    // 3 and 1 << 30 clamp to the last index, 2, and −1 clamps to 0. The title is the index plus
    // one over 3.
    const Case cases[] = {{0, 0, "1/3"}, {1, 1, "2/3"},  {2, 2, "3/3"},
                          {3, 2, "3/3"}, {-1, 0, "1/3"}, {1 << 30, 2, "3/3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto browser = PhotoBrowser::make(photos, c.given);
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->photoAddresses(), photos);
        EXPECT_EQ(browser->currentIndex(), c.opened);
        EXPECT_EQ(browser->openedIndex(), c.opened);
        EXPECT_EQ(browser->title(), c.title);
        EXPECT_EQ(browser->currentAddress(), photos[static_cast<std::size_t>(c.opened)]);
        // The label must already show the clamped address as the browser opens.
        EXPECT_EQ(shownAddress(*browser), browser->currentAddress());
    }
    // An empty list gives no browser at all.
    EXPECT_EQ(PhotoBrowser::make({}, 0), nullptr);  // nothing to show, nothing opens
}

TEST_F(PhotoBrowserTest, SwipingMovesWithinTheListAndKeepsWhereItOpened) {
    auto browser = PhotoBrowser::make(photos, 1);
    // The view is loaded first, so the later index changes must update a label that already
    // exists.
    browser->view();
    browser->setCurrentIndex(2);
    EXPECT_EQ(browser->title(), "3/3");
    EXPECT_EQ(shownAddress(*browser), photos[2]);
    // 7 clamps to 2 and −4 to 0, as at opening.
    browser->setCurrentIndex(7);
    EXPECT_EQ(browser->currentIndex(), 2);
    browser->setCurrentIndex(-4);
    EXPECT_EQ(browser->currentIndex(), 0);
    EXPECT_EQ(shownAddress(*browser), photos[0]);
    // Swipes leave the opening index at 1.
    EXPECT_EQ(browser->openedIndex(), 1);
}

TEST_F(PhotoBrowserTest, ClosesTheWayItWasOpened) {
    // Pushed: close pops back to the screen below.
    auto pushed = PhotoBrowser::make(photos, 0);
    nav->pushViewController(pushed, false);
    EXPECT_EQ(window->visibleViewController(), pushed);
    pushed->close(false);
    EXPECT_EQ(nav->topViewController(), root);

    // Presented: close dismisses it and only it.
    auto presented = PhotoBrowser::make(photos, 2);
    ASSERT_TRUE(root->presentViewController(presented, false));
    EXPECT_EQ(window->visibleViewController(), presented);
    // The presented browser's view dump contains the address it opened at.
    EXPECT_NE(describe(*window->topModalViewController()->view()).find(photos[2]), std::string::npos);
    presented->close(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(window->visibleViewController(), root);

    // Pushed inside a presented stack: close pops and leaves the stack presented.
    auto below = std::make_shared<ViewController>();
    auto modalNav = NavigationController::withRoot(below);
    ASSERT_TRUE(root->presentViewController(modalNav, false));
    auto inner = PhotoBrowser::make(photos, 1);
    modalNav->pushViewController(inner, false);
    inner->close(false);
    // Only the browser is popped; the modal stack stays presented over root.
    EXPECT_EQ(modalNav->topViewController(), below);
    EXPECT_EQ(root->presentedViewController(), modalNav);
    modalNav->dismissViewController(false);
}

}  // namespace
}  // namespace norvi
