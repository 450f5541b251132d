#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/WebViewProgress.h"

namespace norvi {

class NavigationController;
class ProgressView;
class WebView;

// The load of a web page under a progress bar, as every browser screen of the client shows it. The load
// tracker stands between the web view and the screen (every navigation question and load report still reaches
// the screen) and drives a bar 5 points high across the navigation bar's foot:
//   - a load that starts: the network indicator on, the bar at 0, faded in over 0.27 s;
//   - the last load in flight that ends: the network indicator off, the bar faded out over 0.27 s after a
//     delay of 1 minus the progress it showed;
//   - every report: the bar takes the value at once.
// The bar stays until the screen takes it off (takeBarOff), usually when it is about to disappear.
class PageLoadBar : public WebViewProgressDelegate, public std::enable_shared_from_this<PageLoadBar> {
public:
    // The loading rule: only an address longer than 10 characters (UTF-16 units) is loaded under the bar.
    static bool loadsAddress(const std::optional<std::string>& url);

    // Sets the tracker between the web view and the screen, puts a new bar on the navigation bar (when there
    // is one) and loads the address.
    static std::shared_ptr<PageLoadBar> load(WebView& webView, const std::string& url,
                                             std::weak_ptr<WebViewDelegate> screen,
                                             const std::shared_ptr<NavigationController>& nav);

    const std::shared_ptr<WebViewProgress>& tracker() const { return tracker_; }
    const std::shared_ptr<ProgressView>& bar() const { return bar_; }

    // Empty stand-ins for screens that loaded no address.
    static const std::shared_ptr<WebViewProgress>& noTracker();
    static const std::shared_ptr<ProgressView>& noBar();

    void webViewProgressDidUpdate(WebViewProgress& tracker, float progress) override;
    void takeBarOff();

private:
    std::shared_ptr<WebViewProgress> tracker_;
    std::shared_ptr<ProgressView> bar_;
};

}  // namespace norvi
