/*
 * Checks the group-buy and mall tab browsers held as the root of a navigation stack. The tests
 * cover when a city-change flag makes a tab reload, what a pull-down reloads, and when the refresh
 * header and the progress bar on the navigation bar go away. showTab builds either type through
 * their shared tab interface. showAgain makes the tab disappear and reappear by pushing and
 * popping a plain screen. asked lists the addresses the tab's web view was asked to load. The
 * group-buy tab reads and clears global flag 2, and the mall tab flag 3.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "home/MyWebViewController2.h"
#include "home/MyWebViewController3.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

class TabBrowsersTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer(server.domain());
        // Base address of the test server; the tab addresses below are built on it.
        base = "http://" + server.domain();
    }

    // A tab browser as the root of its stack, the way the shell holds it.
    template <typename T>
    std::shared_ptr<T> showTab(const std::string& url) {
        auto tab = std::make_shared<T>();
        tab->setUrl(url);
        tab->setTitleStr(std::string("团购列表"));
        nav = showInNavigation(tab);
        return tab;
    }
    // The tab disappears under another screen and appears again.
    void showAgain() {
        // Covering the tab with a plain screen and popping it gives one disappearance and one
        // reappearance without rebuilding the tab.
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
    }
    static std::vector<std::string> asked(const TabBrowserScreen& tab) {
        std::vector<std::string> urls;
        // The requests are collected in the order they were asked, which the comparisons with
        // {first, moved} rely on.
        for (const auto& r : tab.myWebView()->askedRequestsForTesting()) urls.push_back(r.url);
        return urls;
    }

    TestServer server;
    std::string base;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(TabBrowsersTest, CityChangeReloadsOnceAtTheNextAppearanceAndClearsOnlyItsOwnFlag) {
    struct Case {
        const char* name;
        bool mall;
    } cases[] = {{"group-buy", false}, {"mall", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& app = GlobalVariables::sharedInstance();
        // Both flags are raised each time, so the case can check that the tab clears only its own.
        app.setIsCityChanged2(true);
        app.setIsCityChanged3(true);
        const std::string first = base + "/html/1/tuan/index.html?sess_id=s";
        std::shared_ptr<TabBrowserScreen> tab;
        if (c.mall)
            tab = showTab<MyWebViewController3>(first);
        else
            tab = showTab<MyWebViewController2>(first);
        advance(1);
        // The first appearance never reloads: the flag waits for the next one.
        EXPECT_EQ(asked(*tab), std::vector<std::string>{first});
        EXPECT_TRUE(c.mall ? app.isCityChanged3() : app.isCityChanged2());
        // isFirst turns false after the first appearance, which is what lets the next appearance
        // act on the flag.
        EXPECT_FALSE(tab->isFirst());

        const std::string moved = base + "/html/7/tuan/index.html?sess_id=s";
        tab->setUrl(moved);  // the shell rebuilds the address for the new city
        // This second appearance sees the flag, clears it and asks for the new address once.
        showAgain();
        EXPECT_FALSE(c.mall ? app.isCityChanged3() : app.isCityChanged2());
        EXPECT_TRUE(c.mall ? app.isCityChanged2() : app.isCityChanged3()) << "the other tab's flag is not ours";
        EXPECT_EQ(asked(*tab), (std::vector<std::string>{first, moved}));
        // Only the mall tab puts a bar on the navigation bar for that reload.
        ASSERT_TRUE(tab->progressView());
        EXPECT_EQ(tab->progressView()->superview() == nav->navigationBar(), c.mall);
        advance(1);
        EXPECT_EQ(tab->myWebView()->currentURL(), moved);
        // Once only.
        showAgain();
        advance(1);
        // A third appearance, with the flag already cleared, asks for nothing new.
        EXPECT_EQ(asked(*tab).size(), 2u);
    }
}

TEST_F(TabBrowsersTest, PullDownReloadsTheLastMainPageTheTabReallyLoaded) {
    auto tab = showTab<MyWebViewController2>(base + "/html/1/tuan/index.html");
    advance(1);
    const std::string list = base + "/html/1/tuan/list.html";
    // navigate returns true when the web view lets the load go ahead.
    ASSERT_TRUE(tab->myWebView()->navigate(list));
    advance(1);
    EXPECT_EQ(tab->curUrlStr(), list);

    // What the bridge cancels and what a frame loads are not the tab's page.
    EXPECT_FALSE(tab->myWebView()->navigate(base + "/html/1/tuan/App.app_detail..26:35"));
    // The merchant marker is cancelled and opens merchant details instead, which is popped before
    // the next link.
    ASSERT_TRUE(std::dynamic_pointer_cast<MerchantDetailsController>(nav->topViewController()));
    nav->popViewControllerAnimated(false);
    // The sign-in marker is cancelled as well; popToRoot removes whatever screen it opened.
    EXPECT_FALSE(tab->myWebView()->navigate(base + "/index.php?ctl=user&act=login"));
    nav->popToRootViewControllerAnimated(false);
    // The final false marks a load inside a frame. It proceeds, but curUrlStr stays on list.html.
    EXPECT_TRUE(tab->myWebView()->navigate("https://ads.example.test/frame.html", WebNavigationType::Other, false));
    advance(1);
    EXPECT_EQ(tab->curUrlStr(), list);

    // Counts the requests so far, so the pull's single reload can be found afterwards.
    const std::size_t before = tab->myWebView()->askedRequestsForTesting().size();
    tab->myWebView()->scrollView()->pull();
    EXPECT_TRUE(tab->refreshHeaderView()->isRefreshing());
    advance(0);
    EXPECT_TRUE(tab->reloading());
    ASSERT_EQ(tab->myWebView()->askedRequestsForTesting().size(), before + 1);
    // The reload goes to list.html, not to the marker links or the frame page tried after it.
    EXPECT_EQ(tab->myWebView()->askedRequestsForTesting().back().url, list);
    advance(1);
    EXPECT_FALSE(tab->reloading());
    EXPECT_FALSE(tab->refreshHeaderView()->isRefreshing());
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "a pull opens no screen";

    // An https page is a web page too.
    ASSERT_TRUE(tab->myWebView()->navigate("https://secure.example.test/pay.html"));
    EXPECT_EQ(tab->curUrlStr(), "https://secure.example.test/pay.html");
    advance(1);
}

TEST_F(TabBrowsersTest, LoadEndsCloseTheHeaderAndTheGroupBuyBar) {
    struct Case {
        const char* name;
        bool mall;
        bool fails;
    } cases[] = {{"group-buy finish", false, false},
                 {"group-buy failure", false, true},
                 {"mall finish", true, false},
                 {"mall failure", true, true}};
    const std::string page = base + "/html/1/shop/index.html";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The web view will fail this address, so the load ends through the failure path.
        if (c.fails) WebView::setDefaultAddressFails(page);
        std::shared_ptr<TabBrowserScreen> tab;
        if (c.mall)
            tab = showTab<MyWebViewController3>(page);
        else
            tab = showTab<MyWebViewController2>(page);
        // Both tab types put a progress bar on the navigation bar for their first load.
        EXPECT_EQ(tab->progressView()->superview(), nav->navigationBar());
        advance(0);
        EXPECT_TRUE(tab->reloading());
        advance(1);
        EXPECT_FALSE(tab->reloading());
        // Whether the load finished or failed, only the mall tab's bar is still on the navigation
        // bar afterwards.
        EXPECT_EQ(tab->progressView()->superview() == nav->navigationBar(), c.mall);
        // Clears the failing address so it does not reach the next case.
        WebView::resetDefaultsForTesting();
    }
}

TEST_F(TabBrowsersTest, PullWithoutAnAddress) {
    // A short address loads nothing: the header closes at once instead of spinning until the tab leaves.
    auto tab = showTab<MyWebViewController3>("http://a.b");
    tab->myWebView()->scrollView()->pull();
    EXPECT_FALSE(tab->refreshHeaderView()->isRefreshing());
    EXPECT_TRUE(tab->myWebView()->askedRequestsForTesting().empty());

    auto html = std::make_shared<MyWebViewController2>();
    html->setContent(std::string("<p>今日团购</p>"));
    // A tab with HTML content and no address.
    nav = showInNavigation(html);
    advance(1);
    html->myWebView()->scrollView()->pull();
    advance(1);
    // Two requests: the first load of the HTML and the pull's reload of the same content.
    EXPECT_EQ(html->myWebView()->askedRequestsForTesting().size(), 2u);
    EXPECT_EQ(html->myWebView()->document().html, "<p>今日团购</p>");
    EXPECT_FALSE(html->refreshHeaderView()->isRefreshing());
}

}  // namespace
}  // namespace norvi
