/*
 * Implements what the bridged browsers share: it builds a screen filled by a web view, chooses how
 * to load an address or HTML content, turns page link requests from PageBridge into detail or
 * sign-in screens, and runs the page script after each finished load. loadScreenFilledByWebView
 * must run before loadAddressOrContent, which does nothing while no web view is set. loadBar_ is
 * set only when an address loads through PageLoadBar, so the progress accessors fall back to
 * PageLoadBar's empty pointers. Screens opened from the bridge before the browser appears are
 * pushed later, from the main run loop.
 */
#include "home/WebBrowserScreen.h"

#include "account/LoginController.h"
#include "home/PageBridge.h"
#include "home/PageLoadBar.h"
#include "home/WebPageRoot.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"

namespace norvi {

const std::shared_ptr<WebViewProgress>& WebBrowserScreen::progressProxy() const {
    // The result is a reference, so the fallback has to be a long-lived object from PageLoadBar
    // rather than a temporary.
    return loadBar_ ? loadBar_->tracker() : PageLoadBar::noTracker();
}

const std::shared_ptr<ProgressView>& WebBrowserScreen::progressView() const {
    return loadBar_ ? loadBar_->bar() : PageLoadBar::noBar();
}

void WebBrowserScreen::loadScreenFilledByWebView() {
    // Starts empty; WebPageRoot::make fills it through its reference argument, so it is set before
    // the next lines use it.
    std::shared_ptr<WebView> web;
    auto root = WebPageRoot::make(web);
    web->setScalesPageToFit(true);
    setMyWebView(web);
    setView(root);
}

void WebBrowserScreen::loadAddressOrContent(const std::optional<std::string>& url,
                                            const std::optional<std::string>& content) {
    // Without a web view from loadScreenFilledByWebView, nothing loads and no delegate is set.
    if (!myWebView_) return;
    if (PageLoadBar::loadsAddress(url)) {
        // The load bar is kept in loadBar_ so progressProxy, progressView and viewWillDisappear
        // can reach it; the screen goes in only as a weak delegate, so the bar does not keep it
        // alive.
        loadBar_ = PageLoadBar::load(*myWebView_, *url, std::weak_ptr<WebViewDelegate>(self<WebBrowserScreen>()),
                                     navigationController());
        return;
    }
    // The screen hears the page itself; a short address shows an empty page but keeps the bridge.
    myWebView_->setDelegate(std::weak_ptr<WebViewDelegate>(self<WebBrowserScreen>()));
    // Only an absent or empty url loads content, and absent content gives an empty page; a
    // non-empty url that loadsAddress refused loads nothing, though the delegate is still set.
    if (!url || url->empty()) myWebView_->loadHTMLString(content.value_or(""));
}

bool WebBrowserScreen::webViewShouldStartLoad(WebView&, const WebRequest& request) {
    // The decision carries both the link to act on and whether the web view may load, so a link is
    // followed even when the load is refused.
    const BridgeDecision decision = PageBridge::decide(request);
    switch (decision.link.kind) {
        case PageLink::Kind::Detail:
            goDetail(decision.link.typeText, decision.link.idText);
            break;
        case PageLink::Kind::SignIn:
            openSignIn();
            break;
        case PageLink::Kind::None:
            break;
    }
    return decision.load;
}

void WebBrowserScreen::webViewDidFinishLoad(WebView& webView) {
    // Each finished load hides the network activity indicator.
    Application::shared().setNetworkActivityIndicatorVisible(false);
    PageBridge::runPageScript(webView);
}

void WebBrowserScreen::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Nothing here puts the bar back once it is taken off.
    if (loadBar_) loadBar_->takeBarOff();
}

void WebBrowserScreen::pushScreen(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    // Once the screen is appearing, the push happens at once.
    if (isAppearing()) {
        if (auto nav = navigationController()) nav->pushViewController(screen, true);
        return;
    }
    // The screen's own first load is asked about while the screen is still being pushed: open the screen
    // once that push is over, and only if this browser is then the top of its stack.
    std::weak_ptr<WebBrowserScreen> weak = self<WebBrowserScreen>();
    // The closure holds the browser weakly, so a browser that has gone away by then gets no push;
    // the new screen is held until the closure runs.
    RunLoop::main().post([weak, screen] {
        auto browser = weak.lock();
        if (!browser) return;
        auto nav = browser->navigationController();
        // The top check keeps the screen from being pushed after another screen has come over the
        // browser.
        if (nav && nav->topViewController() == browser) nav->pushViewController(screen, true);
    });
}

void WebBrowserScreen::openSignIn() {
    auto login = std::make_shared<LoginController>();
    login->setNibName(std::string("LoginController"));
    login->setIsShowBack(true);
    pushScreen(login);
}

}  // namespace norvi
