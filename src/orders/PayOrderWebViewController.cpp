/*
 * Shows one order's web payment page and watches where it navigates. viewDidLoad either has
 * PageLoadBar load the address under a progress bar or loads the stored HTML text. Each navigation
 * passes through webViewShouldStartLoad, which refuses a close link and pops the page. Each
 * finished load runs "fun_pay.js".
 */
#include "orders/PayOrderWebViewController.h"

#include "home/PageLoadBar.h"
#include "home/PageScript.h"
#include "home/WebPageRoot.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/View.h"

namespace norvi {

// Without a load bar, both accessors return what PageLoadBar::noTracker and noBar give, so callers
// always get a reference.
const std::shared_ptr<WebViewProgress>& PayOrderWebViewController::progressProxy() const {
    return loadBar_ ? loadBar_->tracker() : PageLoadBar::noTracker();
}

const std::shared_ptr<ProgressView>& PayOrderWebViewController::progressView() const {
    return loadBar_ ? loadBar_->bar() : PageLoadBar::noBar();
}

// Only the text before the first ".." counts. "x/App.close_page..y" is a close link;
// "x/App.close_page" with no ".." is not.
bool PayOrderWebViewController::isCloseLink(const std::string& address) {
    const auto cut = address.find("..");
    if (cut == std::string::npos) return false;
    const std::string_view first(address.data(), cut);
    return first.ends_with(kCloseMarker);
}

void PayOrderWebViewController::loadView() { setView(WebPageRoot::make(myWebView_)); }

void PayOrderWebViewController::viewDidLoad() {
    if (PageLoadBar::loadsAddress(url_)) {
        loadBar_ = PageLoadBar::load(*myWebView_, *url_, weakSelf<WebViewDelegate>(), navigationController());
    } else {
        myWebView_->setDelegate(weakSelf<WebViewDelegate>());
        myWebView_->loadHTMLString(content_.value_or(""));
    }
    navigationItem().setTitle(titleStr_.value_or(""));
}

void PayOrderWebViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (loadBar_) loadBar_->takeBarOff();
}

// The page pops only while it is on top of the stack, so a link arriving after another screen was
// pushed pops nothing.
bool PayOrderWebViewController::webViewShouldStartLoad(WebView&, const WebRequest& request) {
    if (!isCloseLink(request.url)) return true;
    auto nav = navigationController();
    if (nav && nav->topViewController() == self<ViewController>()) nav->popViewControllerAnimated(true);
    return false;
}

void PayOrderWebViewController::webViewDidFinishLoad(WebView& webView) {
    Application::shared().setNetworkActivityIndicatorVisible(false);
    PageScript::run(webView, "fun_pay.js");
}

}  // namespace norvi
