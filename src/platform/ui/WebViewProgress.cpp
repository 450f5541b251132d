/*
 * Tracks overlapping loads with a counter. A start from zero reports 0; estimates are reported
 * only while a load is tracked, when they rise and stay below 1; the end of the last load reports
 * 1. Every web-view call is also passed to the forward delegate.
 */
#include "platform/ui/WebViewProgress.h"

namespace norvi {

void WebViewProgress::reset() {
    loading_ = 0;
    progress_ = 0;
}

bool WebViewProgress::webViewShouldStartLoad(WebView& webView, const WebRequest& request) {
    auto forward = forward_.lock();
    return !forward || forward->webViewShouldStartLoad(webView, request);
}

void WebViewProgress::webViewDidStartLoad(WebView& webView) {
    // Only the first of overlapping starts reports 0, which also resets the rising check.
    if (loading_++ == 0) report(0);
    if (auto forward = forward_.lock()) forward->webViewDidStartLoad(webView);
}

void WebViewProgress::webViewDidReceiveProgress(WebView& webView, double estimatedProgress) {
    const auto p = static_cast<float>(estimatedProgress);
    // Dropped when no load is tracked, as after reset().
    if (loading_ > 0 && p > progress_ && p < 1) report(p);
    if (auto forward = forward_.lock()) forward->webViewDidReceiveProgress(webView, estimatedProgress);
}

void WebViewProgress::webViewDidFinishLoad(WebView& webView) {
    // The screen hears of the finished load first; the bar's 1 is the last word.
    if (auto forward = forward_.lock()) forward->webViewDidFinishLoad(webView);
    loadEnded();
}

void WebViewProgress::webViewDidFailLoad(WebView& webView, const WebError& error) {
    if (auto forward = forward_.lock()) forward->webViewDidFailLoad(webView, error);
    loadEnded();
}

void WebViewProgress::loadEnded() {
    // An end with nothing tracked, such as a posted cancellation after reset(), is dropped, so the
    // count never goes below zero.
    if (loading_ == 0) return;
    if (--loading_ == 0) report(1);
}

void WebViewProgress::report(float progress) {
    progress_ = progress;
    if (auto d = progressDelegate_.lock()) d->webViewProgressDidUpdate(*this, progress);
}

}  // namespace norvi
