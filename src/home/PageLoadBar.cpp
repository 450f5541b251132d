/*
 * Loads a web page behind a load tracker and mirrors its progress on a thin bar. load() makes the
 * bar object, installs a new tracker as the web view's delegate, hands the tracker the screen for
 * web-view questions and the bar object for progress reports (both weakly), lays the bar across
 * the navigation bar and then starts the request. Each report lands in webViewProgressDidUpdate,
 * which switches the network indicator and fades the bar at the two ends of a load. Because the
 * tracker holds the bar object only weakly, the caller must keep the returned pointer for reports
 * to keep arriving.
 */
#include "home/PageLoadBar.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/WebView.h"

namespace norvi {

namespace {

// Fewer UTF-16 units than this and the address is not loaded.
constexpr std::size_t kShortestLoadedAddress = 11;
constexpr double kLoadBarHeight = 5;
// Seconds each fade in or out lasts.
constexpr double kLoadBarFade = 0.27;

}  // namespace

bool PageLoadBar::loadsAddress(const std::optional<std::string>& url) {
    return url && utf16Length(*url) >= kShortestLoadedAddress;
}

std::shared_ptr<PageLoadBar> PageLoadBar::load(WebView& webView, const std::string& url,
                                               std::weak_ptr<WebViewDelegate> screen,
                                               const std::shared_ptr<NavigationController>& nav) {
    auto loadBar = std::make_shared<PageLoadBar>();
    loadBar->tracker_ = std::make_shared<WebViewProgress>();
    webView.setDelegate(loadBar->tracker_);
    loadBar->tracker_->setWebViewProxyDelegate(std::move(screen));
    // Weak because the bar object owns the tracker; a strong pointer back would keep both alive.
    loadBar->tracker_->setProgressDelegate(std::weak_ptr<WebViewProgressDelegate>(loadBar));

    loadBar->bar_ = std::make_shared<ProgressView>();
    loadBar->bar_->setFrame(Rect(0, 0, Screen::main().bounds().width(), kLoadBarHeight));
    if (nav) {
        const auto& navBar = nav->navigationBar();
        // Centred one point above the navigation bar's bottom, so on a 44-point bar the 5-point
        // bar spans 40.5 to 45.5, straddling its foot.
        loadBar->bar_->setCenter(Point(navBar->frame().width() * 0.5, navBar->frame().height() - 1));
        navBar->addSubview(loadBar->bar_);
    }
    // Loaded only after both delegates are set, so the first report already reaches the bar.
    webView.loadRequest(url);
    return loadBar;
}

void PageLoadBar::webViewProgressDidUpdate(WebViewProgress&, float progress) {
    // Copied so each animation block keeps the bar alive on its own.
    auto bar = bar_;
    if (progress == 0.0f) {
        Application::shared().setNetworkActivityIndicatorVisible(true);
        bar->setProgress(0);
        ViewAnimation::animate(kLoadBarFade, 0, [bar] { bar->setAlpha(1.0); });
    } else if (progress == 1.0f) {
        Application::shared().setNetworkActivityIndicatorVisible(false);
        // Read before the final setProgress below; e.g. a bar showing 0.8 waits 0.2 s before
        // fading out.
        const double shown = bar->progress();
        ViewAnimation::animate(kLoadBarFade, 1 - shown, [bar] { bar->setAlpha(0.0); });
    }
    // Every report, including 0 and 1, sets the value without animation.
    bar->setProgress(progress, false);
}

// A function-local static so the returned reference stays valid for the caller.
const std::shared_ptr<WebViewProgress>& PageLoadBar::noTracker() {
    static const std::shared_ptr<WebViewProgress> none;
    return none;
}

const std::shared_ptr<ProgressView>& PageLoadBar::noBar() {
    static const std::shared_ptr<ProgressView> none;
    return none;
}

// Needs the bar that load() made.
void PageLoadBar::takeBarOff() { bar_->removeFromSuperview(); }

}  // namespace norvi
