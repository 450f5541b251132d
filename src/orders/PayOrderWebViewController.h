#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace norvi {

class PageLoadBar;
class ProgressView;
class WebViewProgress;

// The operator's web payment page for one order. An address longer than 10 characters loads under the
// progress bar (PageLoadBar); otherwise the page shows `content` as HTML. Each finished load runs the shipped
// script "fun_pay.js". The page ends the visit with a close link: an address whose text before the first ".."
// ends with "App.close_page" is not loaded and pops this page.
class PayOrderWebViewController : public ViewController, public WebViewDelegate {
public:
    static constexpr const char* kCloseMarker = "App.close_page";

    std::string className() const override { return "PayOrderWebViewController"; }

    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

    const std::shared_ptr<WebView>& myWebView() const { return myWebView_; }
    // The tracker and its bar; both exist only when an address was loaded.
    const std::shared_ptr<WebViewProgress>& progressProxy() const;
    const std::shared_ptr<ProgressView>& progressView() const;

    // The close-link rule alone.
    static bool isCloseLink(const std::string& address);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    bool webViewShouldStartLoad(WebView& webView, const WebRequest& request) override;
    void webViewDidFinishLoad(WebView& webView) override;

private:
    std::optional<std::string> url_, content_, titleStr_;
    std::shared_ptr<WebView> myWebView_;
    std::shared_ptr<PageLoadBar> loadBar_;
};

}  // namespace norvi
