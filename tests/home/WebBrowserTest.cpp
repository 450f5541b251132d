/*
 * Tests the in-app browsers pushed over a plain root screen. The areas covered are which addresses
 * load, the progress bar on the navigation bar, the page script read from fun.js, the back and
 * close buttons, and the link router that turns marker addresses in a page into native screens.
 * open reuses one stack across a test and pops to the root before each push, so depth is 2 while a
 * browser is on top. The router cases vary which document the link comes from: a page on the
 * configured server, a foreign host, a frame, or HTML the app set itself. MyWebController has its
 * own type codes; NewsDetailController runs no router and no script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/LoginController.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/YouhuiDetailController.h"
#include "home/MyWebController.h"
#include "home/MyWebViewController.h"
#include "home/NewsDetailController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ViewAnimation.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

constexpr const char* kShop = "http://shop.test:8080/wap/index.html";
// Marker link of type 26 with id 35; it opens merchant details for merchant 35.
constexpr const char* kMerchantLink = "http://shop.test:8080/wap/App.app_detail..26:35";
// Sign-in marker: ctl=user with act=login opens the login screen.
constexpr const char* kSignInLink = "http://shop.test:8080/index.php?ctl=user&act=login";

class WebBrowserTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Marker links open screens from pages on this host and port; pages from evil.test open
        // none.
        useServer("shop.test:8080");
    }

    // Pushes the browser on a stack whose root is a plain screen (screens of an earlier case leave first).
    template <typename T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        if (!nav) {
            nav = showInNavigation(std::make_shared<ViewController>());
        } else {
            // A later browser in the same test replaces the earlier one, so depth always counts
            // from the one root.
            nav->popToRootViewControllerAnimated(false);
        }
        nav->pushViewController(screen, false);
        return screen;
    }
    std::shared_ptr<MyWebViewController> browser(std::optional<std::string> url,
                                                 std::optional<std::string> content = std::nullopt) {
        auto web = std::make_shared<MyWebViewController>();
        web->setNibName(std::string("MyWebViewController"));
        // Address and content may each be absent; LoadingRules covers the combinations.
        web->setUrl(std::move(url));
        web->setContent(std::move(content));
        web->setTitleStr(std::string("详情"));
        return open(web);
    }
    std::string funJs() {
        // The script the page is expected to evaluate is this file's whole text.
        std::ifstream in(env().resources() + "/fun.js");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t depth() const { return nav->viewControllers().size(); }
    template <typename T>
    std::shared_ptr<T> top() const {
        // Null when the top screen is not a T, so ASSERT_TRUE(top<T>()) also checks the type.
        return std::dynamic_pointer_cast<T>(nav->topViewController());
    }

    std::shared_ptr<NavigationController> nav;
};

TEST_F(WebBrowserTest, LoadingRules) {
    {
        auto web = browser(std::string("http://a.bc"));  // 11 characters
        ASSERT_EQ(web->myWebView()->askedRequestsForTesting().size(), 1u);
        EXPECT_EQ(web->myWebView()->askedRequestsForTesting()[0].url, "http://a.bc");
        ASSERT_TRUE(web->progressView());
        EXPECT_EQ(web->progressView()->superview(), nav->navigationBar());
        EXPECT_EQ(web->progressView()->frame(), Rect(0, 40.5, 320, 5));
        // The web view reports to the progress proxy rather than to the browser itself.
        EXPECT_EQ(web->myWebView()->delegate(), web->progressProxy());
        EXPECT_EQ(web->navigationItem().title(), "详情");
        advance(1);
        EXPECT_EQ(web->myWebView()->currentURL(), "http://a.bc");
    }
    {
        auto web = browser(std::string("http://a.b"));  // 10 characters
        // At ten characters the address is not asked for and no bar is made; the eleven above does
        // load.
        EXPECT_TRUE(web->myWebView()->askedRequestsForTesting().empty());
        EXPECT_FALSE(web->progressView());
        EXPECT_FALSE(web->myWebView()->isLoading());
    }
    // With an absent or an empty address, the HTML content is shown and the page script still runs
    // after it.
    for (const auto& url : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto web = browser(url, std::string("<p>正文</p>"));
        EXPECT_FALSE(web->progressView());
        advance(1);
        EXPECT_EQ(web->myWebView()->document().kind, WebDocument::Kind::HtmlText);
        EXPECT_EQ(web->myWebView()->document().html, "<p>正文</p>");
        EXPECT_EQ(web->myWebView()->evaluatedScripts(), std::vector<std::string>{funJs()});
    }
}

TEST_F(WebBrowserTest, ProgressBarFollowsEachLoadAndLeavesWithTheScreen) {
    auto web = browser(std::string(kShop));
    auto bar = web->progressView();
    ASSERT_TRUE(bar);
    advance(0);  // the load starts
    EXPECT_TRUE(Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_EQ(bar->progress(), 0);
    auto fadeIn = ViewAnimation::lastFor(*bar, "alpha");
    ASSERT_TRUE(fadeIn);
    // The fade-in lasts 0.27 s and ends at alpha 1.
    EXPECT_DOUBLE_EQ(fadeIn->duration, 0.27);
    EXPECT_EQ(std::get<double>(fadeIn->changes[0].to), 1.0);

    // Just past two thirds of 0.2 s the bar reads 0.7; the load is still running, so no script has
    // been evaluated yet.
    advance(0.2 * 2 / 3 + 0.001);
    EXPECT_NEAR(bar->progress(), 0.7, 1e-6);
    EXPECT_EQ(bar->alpha(), 1.0);
    EXPECT_TRUE(web->myWebView()->evaluatedScripts().empty());

    advance(0.1);  // finished
    EXPECT_EQ(bar->progress(), 1);
    EXPECT_FALSE(Application::shared().isNetworkActivityIndicatorVisible());
    auto fadeOut = ViewAnimation::lastFor(*bar, "alpha");
    ASSERT_TRUE(fadeOut);
    EXPECT_DOUBLE_EQ(fadeOut->duration, 0.27);
    EXPECT_NEAR(fadeOut->delay, 0.3, 1e-6);  // 1 - the progress shown before the 1
    EXPECT_EQ(bar->alpha(), 0.0);
    // The page script runs once, after the load finishes.
    EXPECT_EQ(web->myWebView()->evaluatedScripts(), std::vector<std::string>{funJs()});

    // A second page: the bar comes back, and the script runs again after it.
    EXPECT_TRUE(web->myWebView()->navigate("http://shop.test:8080/wap/list.html"));
    advance(0);
    EXPECT_EQ(bar->alpha(), 1.0);
    EXPECT_EQ(bar->progress(), 0);
    advance(1);
    // The second finished load evaluates the script a second time.
    EXPECT_EQ(web->myWebView()->evaluatedScripts().size(), 2u);

    // A screen on top takes the bar away for good; later loads move a bar that is off screen.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(bar->superview());
    nav->popViewControllerAnimated(false);
    // Popping back to the browser does not restore the bar.
    EXPECT_FALSE(bar->superview());
    web->myWebView()->reload();
    advance(1);
    EXPECT_EQ(bar->progress(), 1);
    EXPECT_FALSE(bar->superview());
}

TEST_F(WebBrowserTest, MissingPageScriptIsSkipped) {
    // With fun.js gone, the page still loads and nothing is evaluated.
    std::filesystem::remove(env().resources() + "/fun.js");
    auto web = browser(std::string(kShop));
    advance(1);
    EXPECT_EQ(web->myWebView()->currentURL(), kShop);
    EXPECT_TRUE(web->myWebView()->evaluatedScripts().empty());
}

TEST_F(WebBrowserTest, BackGoesBackInThePageThenCloses) {
    auto web = browser(std::string(kShop));
    // The stock back button is hidden; the left item does the going back.
    EXPECT_TRUE(web->navigationItem().hidesBackButton());
    auto backItem = web->navigationItem().leftBarButtonItem();
    auto closeItem = web->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(backItem && closeItem);
    auto backButton = std::dynamic_pointer_cast<Button>(backItem->customView());
    auto closeButton = std::dynamic_pointer_cast<Button>(closeItem->customView());
    ASSERT_TRUE(backButton && closeButton);
    EXPECT_EQ(backButton->frame(), Rect(-5, -5, 28, 28));
    EXPECT_TRUE(backButton->currentImage());
    EXPECT_EQ(closeButton->frame(), Rect(35, 0, 30, 20));
    EXPECT_EQ(closeButton->currentTitle(), "关闭");

    advance(1);
    web->myWebView()->navigate("http://shop.test:8080/wap/second.html");
    advance(1);
    ASSERT_TRUE(web->myWebView()->canGoBack());

    // Back first steps back in the page history: the page returns to kShop and the browser stays,
    // at depth 2.
    backItem->tap();
    advance(1);
    EXPECT_EQ(web->myWebView()->currentURL(), kShop);
    EXPECT_EQ(depth(), 2u);

    backItem->tap();  // nothing left to go back to: closes
    EXPECT_EQ(depth(), 1u);

    // Close leaves at once, whatever the page history.
    auto other = browser(std::string(kShop));
    advance(1);
    other->myWebView()->navigate("http://shop.test:8080/wap/second.html");
    advance(1);
    closeItem = other->navigationItem().rightBarButtonItem();
    // The item is read again from the new browser, since each screen has its own close item.
    closeItem->tap();
    EXPECT_EQ(depth(), 1u);
}

TEST_F(WebBrowserTest, PageLinksGoThroughTheRouter) {
    auto web = browser(std::string(kShop));
    advance(1);
    auto& page = *web->myWebView();

    // false means the router cancelled the load; kMerchantLink opens merchant 35.
    EXPECT_FALSE(page.navigate(kMerchantLink));
    auto merchant = top<MerchantDetailsController>();
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->merchantId(), 35);
    nav->popViewControllerAnimated(false);

    // A link carrying more than one group still opens the goods detail with id "5".
    EXPECT_FALSE(page.navigate("http://shop.test:8080/App.app_detail..21:5:9..24:1"));
    auto goods = top<GoodsDetailController>();
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->goodId(), "5");
    nav->popViewControllerAnimated(false);

    // A list type takes the id as its category.
    EXPECT_FALSE(page.navigate("http://shop.test:8080/App.app_detail..11: 3", WebNavigationType::FormSubmitted));
    auto list = top<GoodsListController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->bigCateId(), 3);
    nav->popViewControllerAnimated(false);

    // A type without a screen, and a link without an id: cancelled, nothing opens.
    EXPECT_FALSE(page.navigate("http://shop.test:8080/App.app_detail..18:1"));
    EXPECT_FALSE(page.navigate("http://shop.test:8080/App.app_detail..26"));
    EXPECT_EQ(top<MyWebViewController>(), web);
    advance(1);
    // Neither cancelled link was loaded, so the page is still kShop.
    EXPECT_EQ(page.currentURL(), kShop);

    EXPECT_FALSE(page.navigate(kSignInLink));
    auto login = top<LoginController>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->nibName(), "LoginController");
    // Login opens with its back button shown.
    EXPECT_TRUE(login->isShowBack());
}

TEST_F(WebBrowserTest, OwnFirstAddressOpensSignInAtOnce) {
    auto web = browser(std::string(kSignInLink));
    advance(0);  // the push of the browser itself is over first
    auto login = top<LoginController>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->nibName(), "LoginController");
    EXPECT_TRUE(login->isShowBack());
    advance(1);
    // The sign-in marker, given as the first address, is never loaded into the page.
    EXPECT_EQ(web->myWebView()->document().kind, WebDocument::Kind::None);
}

TEST_F(WebBrowserTest, OnlyTrustedDocumentsOpenScreens) {
    // A third-party page navigating to a marker on the operator's own domain gains nothing.
    auto web = browser(std::string("http://evil.test/landing.html"));
    advance(1);
    ASSERT_EQ(web->myWebView()->currentURL(), "http://evil.test/landing.html");
    EXPECT_FALSE(web->myWebView()->navigate(kMerchantLink));
    // Neither a tap nor another kind of navigation lets a foreign page open sign-in.
    EXPECT_FALSE(web->myWebView()->navigate(kSignInLink, WebNavigationType::Other));
    advance(1);
    EXPECT_EQ(top<MyWebViewController>(), web);
    // The marker loads are cancelled and not followed; the page stays on its landing address.
    EXPECT_EQ(web->myWebView()->currentURL(), "http://evil.test/landing.html");

    // A frame inside the operator's page does not speak for it.
    web = browser(std::string(kShop));
    advance(1);
    // The final false marks a frame load, and the router opens nothing for it.
    EXPECT_FALSE(web->myWebView()->navigate(kMerchantLink, WebNavigationType::Other, false));
    EXPECT_EQ(top<MyWebViewController>(), web);

    // Opened straight on a third-party sign-in marker: neither loaded nor followed.
    web = browser(std::string("http://evil.test/index.php?ctl=user&act=login"));
    EXPECT_EQ(top<MyWebViewController>(), web);
    advance(1);
    // Nothing is loaded from the foreign sign-in marker.
    EXPECT_EQ(web->myWebView()->document().kind, WebDocument::Kind::None);

    // The client's own HTML is trusted.
    web = browser(std::nullopt, std::string("<a href='x'>x</a>"));
    advance(1);
    // HTML content set by the app opens the marker's merchant details even with no address.
    EXPECT_FALSE(web->myWebView()->navigate(kMerchantLink));
    EXPECT_TRUE(top<MerchantDetailsController>());
}

TEST_F(WebBrowserTest, ShopBrowserHasItsOwnCodes) {
    auto shop = std::make_shared<MyWebController>();
    shop->setUrlStr(std::string(kShop));
    shop->setTitleStr(std::string("小店"));
    open(shop);
    EXPECT_EQ(shop->navigationItem().title(), "小店");
    ASSERT_TRUE(shop->progressView());
    EXPECT_EQ(shop->progressView()->superview(), nav->navigationBar());
    // The web view sits directly in the screen's view.
    EXPECT_EQ(shop->myWebView()->superview(), shop->view());
    advance(1);
    EXPECT_EQ(shop->myWebView()->evaluatedScripts(), std::vector<std::string>{funJs()});
    auto& page = *shop->myWebView();
    auto link = [](const std::string& typeAndId) {
        return std::string("http://shop.test:8080/App.app_detail..") + typeAndId;
    };

    // Types 0 and 1 both open goods detail 12, carrying the type through and leaving the nib name
    // unset.
    for (int kind : {0, 1}) {
        EXPECT_FALSE(page.navigate(link(std::to_string(kind) + ":12")));
        auto goods = top<GoodsDetailController>();
        ASSERT_TRUE(goods);
        EXPECT_EQ(goods->goodId(), "12");
        EXPECT_EQ(goods->type(), kind);
        EXPECT_FALSE(goods->nibName());
        nav->popViewControllerAnimated(false);
    }
    EXPECT_FALSE(page.navigate(link("2:7")));
    ASSERT_TRUE(top<MerchantDetailsController>());
    EXPECT_EQ(top<MerchantDetailsController>()->merchantId(), 7);
    nav->popViewControllerAnimated(false);
    // The event id 9 is read from "9x", and the trailing letters are dropped.
    EXPECT_FALSE(page.navigate(link("3:9x")));
    ASSERT_TRUE(top<EventDetailController>());
    EXPECT_EQ(top<EventDetailController>()->event_id(), 9);
    nav->popViewControllerAnimated(false);
    // Coupon ids stay strings, so "abc" passes through unchanged.
    EXPECT_FALSE(page.navigate(link("4:abc")));
    ASSERT_TRUE(top<YouhuiDetailController>());
    EXPECT_EQ(top<YouhuiDetailController>()->youhuiId(), "abc");
    nav->popViewControllerAnimated(false);

    // A leading zero, type 5, a leading blank and the general browser's merchant type 26 all open
    // nothing here.
    for (const char* other : {"05:1", "5:1", " 2:1", "26:35"}) {
        EXPECT_FALSE(page.navigate(link(other))) << other;
        EXPECT_EQ(top<MyWebController>(), shop) << other;
    }
    // The sign-in marker works in the shop browser just as in the general one.
    EXPECT_FALSE(page.navigate(kSignInLink));
    EXPECT_TRUE(top<LoginController>());
}

TEST_F(WebBrowserTest, ShopBrowserFollowsTheTrustRuleToo) {
    auto shop = std::make_shared<MyWebController>();
    shop->setUrlStr(std::string("http://evil.test/shop.html"));
    open(shop);
    advance(1);
    // A page from another host cannot open a goods detail, even with a valid shop code.
    EXPECT_FALSE(shop->myWebView()->navigate("http://shop.test:8080/App.app_detail..0:12"));
    EXPECT_EQ(top<MyWebController>(), shop);
}

TEST_F(WebBrowserTest, NewsDetailIsAPlainViewer) {
    auto news = std::make_shared<NewsDetailController>();
    news->setNibName(std::string("NewsDetailController"));
    news->setTitle(std::string("公告"));
    news->setUrl(std::string(kSignInLink));
    open(news);
    EXPECT_EQ(news->navigationItem().title(), "公告");
    auto attributes = nav->navigationBar()->titleTextAttributes();
    ASSERT_TRUE(attributes.font);
    // Opening the news viewer gives the navigation bar a bold Helvetica Neue title at size 18.
    EXPECT_EQ(attributes.font->name, "HelveticaNeue-Bold");
    EXPECT_EQ(attributes.font->size, 18);
    advance(1);
    // No bridge: the marker is an ordinary page here, and no script runs.
    EXPECT_EQ(news->webView()->currentURL(), kSignInLink);
    EXPECT_TRUE(news->webView()->evaluatedScripts().empty());
    EXPECT_EQ(top<NewsDetailController>(), news);

    news = std::make_shared<NewsDetailController>();
    // A ten-character address together with content: the content is what gets shown.
    news->setUrl(std::string("http://a.b"));
    news->setContent(std::string("<p>公告</p>"));
    open(news);
    advance(1);
    EXPECT_EQ(news->webView()->document().html, "<p>公告</p>");
}

}  // namespace
}  // namespace norvi
