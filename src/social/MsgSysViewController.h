#pragma once

#include <memory>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace norvi {

// One system message: asked once when the view loads ("msgview" with the message id, cached), its HTML body
// shown in the web view. The progress overlay stays until the page has finished (or failed) loading, or
// until the request has failed.
class MsgSysViewController : public ViewController, public HttpDelegate, public WebViewDelegate {
public:
    std::string className() const override { return "MsgSysViewController"; }

    const std::string& atitle() const { return atitle_; }
    void setAtitle(std::string v) { atitle_ = std::move(v); }
    const std::string& mid() const { return mid_; }
    void setMid(std::string v) { mid_ = std::move(v); }

    const std::shared_ptr<WebView>& webView() const { return webView_; }
    bool isOverlayShown() const { return overlay_.isShown(); }

    void loadView() override;
    void viewDidLoad() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoad(WebView& webView, const WebError& error) override;

private:
    void applyMessage(const nlohmann::json& reply);

    std::string atitle_;
    std::string mid_;
    std::shared_ptr<WebView> webView_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
};

}  // namespace norvi
