#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgress.h"

namespace norvi {

class PageLoadBar;
class ProgressView;

// What the client's bridged browsers share: the loading rule and the progress bar on the navigation bar (see
// PageLoadBar), the page script after each finished load and the page bridge (see PageBridge). Subclasses own the web
// view, their fields and their table of page links (goDetail).
class WebBrowserScreen : public ViewController, public WebViewDelegate {
public:
    const std::shared_ptr<WebView>& myWebView() const { return myWebView_; }
    // The load-progress tracker and the bar it drives; both exist only when the screen loaded an address.
    const std::shared_ptr<WebViewProgress>& progressProxy() const;
    const std::shared_ptr<ProgressView>& progressView() const;

    // A page link to a screen (type and id texts, as the page wrote them).
    virtual void goDetail(const std::string& type, const std::string& detailId) = 0;

    // The page bridge: answers whether the web view may load the request.
    bool webViewShouldStartLoad(WebView& webView, const WebRequest& request) override;
    // Runs the page script "fun.js" in the page.
    void webViewDidFinishLoad(WebView& webView) override;

    // Takes the progress bar off the navigation bar (it does not come back).
    void viewWillDisappear(bool animated) override;

protected:
    void setMyWebView(std::shared_ptr<WebView> webView) { myWebView_ = std::move(webView); }
    // The view of the browsers' interface files: a white view filled by the web view.
    void loadScreenFilledByWebView();
    // The loading rule: an address longer than 10 characters loads through the progress tracker with a bar
    // on the navigation bar; 1 to 10 characters load nothing; no address (or the empty text) loads the
    // content as HTML with the screen as the web view's delegate.
    void loadAddressOrContent(const std::optional<std::string>& url, const std::optional<std::string>& content);
    // Pushes a screen on this screen's navigation stack, animated.
    void pushScreen(const std::shared_ptr<ViewController>& screen);
    // The sign-in screen, pushed with its back button.
    void openSignIn();

private:
    std::shared_ptr<WebView> myWebView_;
    std::shared_ptr<PageLoadBar> loadBar_;
};

}  // namespace norvi
