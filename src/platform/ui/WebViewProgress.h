#pragma once

#include <memory>

#include "platform/ui/WebView.h"

namespace norvi {

class WebViewProgress;

class WebViewProgressDelegate {
public:
    virtual ~WebViewProgressDelegate() = default;
    virtual void webViewProgressDidUpdate(WebViewProgress&, float progress) = 0;
};

// The web-page progress bar's tracker. Made the web view's delegate, it passes every web-view call on to
// its forward delegate (a load is allowed when there is none) and reports progress to its progress
// delegate:
//   - 0 when a load starts while none was being tracked;
//   - the page engine's estimates while loads run, only when they are higher than the last report;
//   - 1 when the last load in flight finishes or fails.
// So one page load reports 0, 0.3, 0.7, 1 with the web view stand-in. Loads that overlap (frames) are
// tracked together: the 1 comes when all of them have ended.
class WebViewProgress : public WebViewDelegate {
public:
    std::shared_ptr<WebViewDelegate> webViewProxyDelegate() const { return forward_.lock(); }
    void setWebViewProxyDelegate(std::weak_ptr<WebViewDelegate> d) { forward_ = std::move(d); }
    std::shared_ptr<WebViewProgressDelegate> progressDelegate() const { return progressDelegate_.lock(); }
    void setProgressDelegate(std::weak_ptr<WebViewProgressDelegate> d) { progressDelegate_ = std::move(d); }

    float progress() const { return progress_; }
    // Forgets the loads in flight (no report).
    void reset();

    bool webViewShouldStartLoad(WebView&, const WebRequest&) override;
    void webViewDidStartLoad(WebView&) override;
    void webViewDidReceiveProgress(WebView&, double estimatedProgress) override;
    void webViewDidFinishLoad(WebView&) override;
    void webViewDidFailLoad(WebView&, const WebError&) override;

private:
    void report(float progress);
    void loadEnded();

    std::weak_ptr<WebViewDelegate> forward_;
    std::weak_ptr<WebViewProgressDelegate> progressDelegate_;
    int loading_ = 0;
    float progress_ = 0;
};

}  // namespace norvi
