#include "home/WebBrowserScreen.h"

#include "account/LoginController.h"
#include "home/PageBridge.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

namespace norvi {

namespace {

constexpr std::size_t kShortestLoadedAddress = 11;
constexpr double kBarHeight = 5;
constexpr double kBarFade = 0.27;

}  // namespace

void WebBrowserScreen::loadScreenFilledByWebView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    auto web = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height()));
    web->setScalesPageToFit(true);
    root->addSubview(web);
    setMyWebView(web);
    setView(root);
}

void WebBrowserScreen::loadAddressOrContent(const std::optional<std::string>& url,
                                            const std::optional<std::string>& content) {
    if (!myWebView_) return;
    const std::size_t length = url ? utf16Length(*url) : 0;
    if (length >= kShortestLoadedAddress) {
        progressProxy_ = std::make_shared<WebViewProgress>();
        myWebView_->setDelegate(progressProxy_);
        progressProxy_->setWebViewProxyDelegate(std::weak_ptr<WebViewDelegate>(self<WebBrowserScreen>()));
        progressProxy_->setProgressDelegate(std::weak_ptr<WebViewProgressDelegate>(self<WebBrowserScreen>()));

        progressView_ = std::make_shared<ProgressView>();
        progressView_->setFrame(Rect(0, 0, Screen::main().bounds().width(), kBarHeight));
        if (auto nav = navigationController()) {
            const auto& bar = nav->navigationBar();
            progressView_->setCenter(Point(bar->frame().width() * 0.5, bar->frame().height() - 1));
            bar->addSubview(progressView_);
        }
        myWebView_->loadRequest(*url);
        return;
    }
    // The screen hears the page itself; a short address shows an empty page but keeps the bridge.
    myWebView_->setDelegate(std::weak_ptr<WebViewDelegate>(self<WebBrowserScreen>()));
    if (length == 0) myWebView_->loadHTMLString(content.value_or(""));
}

bool WebBrowserScreen::webViewShouldStartLoad(WebView&, const WebRequest& request) {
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
    Application::shared().setNetworkActivityIndicatorVisible(false);
    PageBridge::runPageScript(webView);
}

void WebBrowserScreen::webViewProgressDidUpdate(WebViewProgress&, float progress) {
    if (!progressView_) return;
    auto bar = progressView_;
    if (progress == 0.0f) {
        Application::shared().setNetworkActivityIndicatorVisible(true);
        bar->setProgress(0);
        ViewAnimation::animate(kBarFade, 0, [bar] { bar->setAlpha(1.0); });
    } else if (progress == 1.0f) {
        Application::shared().setNetworkActivityIndicatorVisible(false);
        const double shown = bar->progress();
        ViewAnimation::animate(kBarFade, 1 - shown, [bar] { bar->setAlpha(0.0); });
    }
    bar->setProgress(progress, false);
}

void WebBrowserScreen::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (progressView_) progressView_->removeFromSuperview();
}

void WebBrowserScreen::pushScreen(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    if (isAppearing()) {
        if (auto nav = navigationController()) nav->pushViewController(screen, true);
        return;
    }
    // The screen's own first load is asked about while the screen is still being pushed: open the screen
    // once that push is over, and only if this browser is then the top of its stack.
    std::weak_ptr<WebBrowserScreen> weak = self<WebBrowserScreen>();
    RunLoop::main().post([weak, screen] {
        auto browser = weak.lock();
        if (!browser) return;
        auto nav = browser->navigationController();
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
