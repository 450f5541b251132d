/*
 * Runs a web tab through its view life-cycle: viewDidLoad loads the address or inline content and
 * installs a pull-down header, and viewWillAppear reloads once after a city change. reloading_ is
 * set when a load starts and cleared by loadEnded, which also closes the header; a pull during a
 * load starts nothing. curUrlStr_ starts as url() and follows each main-frame web address the page
 * may load.
 */
#include "home/TabBrowserScreen.h"

#include "core/GlobalVariables.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {

// An address needs at least 11 UTF-16 units to be loaded as one; a shorter nonempty address is
// left alone by both the city-change reload and the pull-down.
constexpr std::size_t kShortestTabAddress = 11;

std::size_t lengthOf(const std::optional<std::string>& text) { return text ? utf16Length(*text) : 0; }

bool isWebAddress(const std::string& address) { return address.rfind("http", 0) == 0; }

}  // namespace

void TabBrowserScreen::loadView() { loadScreenFilledByWebView(); }

void TabBrowserScreen::viewDidLoad() {
    // Marks the first appearance: while it is true, viewWillAppear skips the city-change reload
    // and leaves the city flag set.
    isFirst_ = true;
    curUrlStr_ = url();
    loadAddressOrContent(url(), content());
    navigationItem().setTitle(titleStr());

    if (!refreshHeaderView_) {
        const auto& scroll = myWebView()->scrollView();
        const double h = scroll->bounds().height();
        refreshHeaderView_ = std::make_shared<RefreshControl>();
        auto weak = weakSelf<TabBrowserScreen>();
        refreshHeaderView_->addTarget(
            [weak](Control&) {
                auto self = weak.lock();
                // A pull while a load runs starts nothing new: that load's end closes the header.
                if (self && !self->reloading_) self->loadMyView();
            },
            ControlEvent::ValueChanged);
        scroll->setRefreshControl(refreshHeaderView_);
        // The header sits just above the content, one scroll-view height tall, with its bottom
        // edge at y 0.
        refreshHeaderView_->setFrame(Rect(0, -h, scroll->frame().width(), h));
    }
}

void TabBrowserScreen::viewWillAppear(bool animated) {
    WebBrowserScreen::viewWillAppear(animated);
    auto& app = GlobalVariables::sharedInstance();
    // For an address of 1 to 10 units the flag is cleared and nothing is reloaded.
    if (cityChanged(app) && !isFirst_) {
        clearCityChanged(app);
        const std::size_t length = lengthOf(url());
        if (length >= kShortestTabAddress) {
            reloadAddressAfterCityChange();
        } else if (length == 0) {
            myWebView()->setDelegate(std::weak_ptr<WebViewDelegate>(self<TabBrowserScreen>()));
            myWebView()->loadHTMLString(content().value_or(""));
        }
    }
    isFirst_ = false;
}

void TabBrowserScreen::viewWillDisappear(bool animated) {
    WebBrowserScreen::viewWillDisappear(animated);
    loadEnded();
}

void TabBrowserScreen::loadMyView() {
    const std::size_t length = lengthOf(url());
    if (length == 0) {
        myWebView()->loadHTMLString(content().value_or(""));
    } else if (length < kShortestTabAddress || !curUrlStr_) {
        // Nothing to load: close the header at once rather than leave it spinning.
        if (refreshHeaderView_) refreshHeaderView_->endRefreshing();
    } else {
        myWebView()->loadRequest(*curUrlStr_);
    }
}

bool TabBrowserScreen::webViewShouldStartLoad(WebView& webView, const WebRequest& request) {
    const bool load = WebBrowserScreen::webViewShouldStartLoad(webView, request);
    // Only a page the tab really shows is worth reloading: a cancelled page or sign-in link would open its
    // screen again on the next pull, and a frame's address would replace the whole tab by the frame.
    if (load && request.isMainFrame && isWebAddress(request.url)) curUrlStr_ = request.url;
    return load;
}

void TabBrowserScreen::webViewDidStartLoad(WebView&) { reloading_ = true; }

void TabBrowserScreen::webViewDidFinishLoad(WebView& webView) {
    loadEnded();
    if (dropsProgressBarAfterLoad() && progressView()) progressView()->removeFromSuperview();
    WebBrowserScreen::webViewDidFinishLoad(webView);
}

void TabBrowserScreen::webViewDidFailLoad(WebView&, const WebError&) {
    loadEnded();
    if (dropsProgressBarAfterLoad() && progressView()) progressView()->removeFromSuperview();
}

// Called on finish, on failure and when the screen disappears, so the header never stays spinning
// once the page stops or leaves.
void TabBrowserScreen::loadEnded() {
    reloading_ = false;
    if (refreshHeaderView_) refreshHeaderView_->endRefreshing();
}

void TabBrowserScreen::reloadThroughExistingTracker() {
    if (!progressProxy()) {
        reloadWithNewProgressBar();
        return;
    }
    myWebView()->setDelegate(progressProxy());
    // Dereferences url(), so it needs an address; reloadAddressAfterCityChange is only reached
    // with one of 11 or more units.
    myWebView()->loadRequest(*url());
}

void TabBrowserScreen::reloadWithNewProgressBar() { loadAddressOrContent(url(), content()); }

}  // namespace norvi
