// The web payment page: the loading rule, the progress bar's life, the payment script after each load and
// the close link that ends the visit and sends the payment page back to the server.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orders/Pay.h"
#include "orders/PayController.h"
#include "orders/PayFixture.h"
#include "orders/PayOrderWebViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/WebViewProgress.h"

namespace norvi {
namespace {

// Longer than 10 characters, so it is loaded under the progress bar, and it is not a close link.
constexpr const char* kPayPage = "http://pay.test/wap/pay.php?id=31";

class PayOrderWebViewTest : public PayFixture {
protected:
    // Pushes the web page straight over a plain root; nothing loads until the test advances time.
    std::shared_ptr<PayOrderWebViewController> open(const std::string& url) {
        root = std::make_shared<ViewController>();
        show(root);
        auto web = std::make_shared<PayOrderWebViewController>();
        web->setUrl(url);
        nav->pushViewController(web, false);
        return web;
    }
    // Reads the payment script from the resources; a missing file yields an empty string, which
    // the script checks guard against.
    std::string funPayJs() {
        std::ifstream in(env().resources() + "/fun_pay.js");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PayOrderWebViewTest, TheCloseLinkRule) {
    struct Case {
        const char* address;
        bool closes;
    };
    // A close link needs "App.close_page" at the very end of the text before the first ".":
    // "App.close_page..x..y" closes, while "App.close_page/x..1" does not.
    const Case cases[] = {
        {"http://pay.test/wap/App.close_page..1", true},
        {"http://pay.test/wap/App.close_page..", true},
        {"App.close_page..x..y", true},
        {"http://pay.test/wap/App.close_page", false},   // no ".."
        {"http://pay.test/App.close_page/x..1", false},  // the marker must end the first piece
        {"http://pay.test/App.close_pag..e", false},
        {"close_page..1", false},  // shorter than the marker
        {"about:blank", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The rule is static, so it is checked without opening any page.
        EXPECT_EQ(PayOrderWebViewController::isCloseLink(c.address), c.closes);
    }
}

TEST_F(PayOrderWebViewTest, LoadingRuleByAddressLength) {
    {
        auto web = open("http://a.bc");  // 11 characters: loaded under the bar
        ASSERT_TRUE(web->progressView());
        EXPECT_EQ(web->progressView()->superview(), nav->navigationBar());
        EXPECT_EQ(web->progressView()->frame(), Rect(0, 40.5, 320, 5));
        // While the bar is used, the web view reports to the progress proxy rather than to the
        // page.
        EXPECT_EQ(web->myWebView()->delegate(), web->progressProxy());
        EXPECT_EQ(web->navigationItem().title(), "");
        advance(1);
        EXPECT_EQ(web->myWebView()->currentURL(), "http://a.bc");
    }
    {
        // At 10 characters the page loads an empty HTML text instead, shows no bar and takes the
        // web view's reports itself.
        auto web = open("http://a.b");  // 10 characters: the empty content, no bar
        advance(1);
        EXPECT_FALSE(web->progressView());
        EXPECT_EQ(web->myWebView()->delegate(), web);
        EXPECT_EQ(web->myWebView()->document().kind, WebDocument::Kind::HtmlText);
        EXPECT_EQ(web->myWebView()->document().html, "");
    }
    {
        // "about:blank" has 11 characters, so it is loaded, and its being shorter than the close
        // marker does not trip the close check.
        auto web = open("about:blank");  // shorter than the close marker: loads without error
        advance(1);
        EXPECT_EQ(nav->topViewController(), web);
        EXPECT_EQ(web->myWebView()->currentURL(), "about:blank");
    }
}

TEST_F(PayOrderWebViewTest, TheBarFollowsEachLoadAndThePaymentScriptRunsAfterIt) {
    auto web = open(kPayPage);
    auto bar = web->progressView();
    ASSERT_TRUE(bar);
    // Starting the load without time passing shows the network indicator and a full, empty bar.
    advance(0);
    EXPECT_TRUE(Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_EQ(bar->progress(), 0);
    EXPECT_EQ(bar->alpha(), 1.0);
    // After the load the bar is full, the indicator is off, and the bar fades to alpha 0 over 0.27
    // seconds.
    advance(1);
    EXPECT_EQ(bar->progress(), 1);
    EXPECT_FALSE(Application::shared().isNetworkActivityIndicatorVisible());
    auto fadeOut = ViewAnimation::lastFor(*bar, "alpha");
    ASSERT_TRUE(fadeOut);
    EXPECT_DOUBLE_EQ(fadeOut->duration, 0.27);
    EXPECT_EQ(bar->alpha(), 0.0);
    const std::string script = funPayJs();
    ASSERT_FALSE(script.empty());
    // The script runs exactly once per finished load, with the file's text unchanged.
    EXPECT_EQ(web->myWebView()->evaluatedScripts(), std::vector<std::string>{script});

    // A true return means the page lets the address load; the second finished load runs the script
    // a second time.
    EXPECT_TRUE(web->myWebView()->navigate("http://pay.test/wap/step2.php"));
    advance(1);
    EXPECT_EQ(web->myWebView()->evaluatedScripts(), (std::vector<std::string>{script, script}));
}

TEST_F(PayOrderWebViewTest, AMissingPaymentScriptIsSkipped) {
    // With the file gone, the page still loads and skips the script.
    std::filesystem::remove(env().resources() + "/fun_pay.js");
    auto web = open(kPayPage);
    advance(1);
    EXPECT_EQ(web->myWebView()->currentURL(), kPayPage);
    EXPECT_TRUE(web->myWebView()->evaluatedScripts().empty());
}

TEST_F(PayOrderWebViewTest, TheCloseLinkEndsTheVisitTakesTheBarAndThePaymentPageAsksAgain) {
    // `pay_action` holds the web address, so the pay button opens the web page instead of a
    // payment app.
    server.reply("payment", "done", unpaidReply("Malipay", {}, kPayPage));
    show(std::make_shared<ViewController>());
    auto page = std::make_shared<PayController>();
    page->setOrderId("31");
    nav->pushViewController(page, false);
    // Waits for the payment page's first query.
    answered(1);
    page->payAction();
    auto web = std::dynamic_pointer_cast<PayOrderWebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    auto bar = web->progressView();
    ASSERT_TRUE(bar);
    // 0.05 seconds in, the load is still running when the close link comes.
    advance(0.05);  // the load has started, not finished
    ASSERT_TRUE(web->myWebView()->isLoading());

    // Queued now so that the payment page's next query reads paid.
    server.reply("payment", "done", payReply(1, payWay("Malipay", nlohmann::json::object())));
    // The close link is refused as a load (false) and ends the visit.
    EXPECT_FALSE(web->myWebView()->navigate("http://pay.test/wap/App.close_page..31"));
    advance(1);
    EXPECT_EQ(nav->topViewController(), page);
    // The bar is taken off the navigation bar even though its load never finished.
    EXPECT_FALSE(bar->superview());
    // The payment page, shown again, sends a second query.
    answered(2);
    EXPECT_EQ(page->pay()->pay_status(), 1);

    // An address that ends with the marker but has no ".." loads like any other.
    web = open("http://pay.test/wap/App.close_page");
    // Lets the load finish before checking that the page stayed on top.
    advance(1);
    EXPECT_EQ(nav->topViewController(), web);
    EXPECT_EQ(web->myWebView()->currentURL(), "http://pay.test/wap/App.close_page");
}

}  // namespace
}  // namespace norvi
