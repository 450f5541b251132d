#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace norvi {

// A plain viewer of an address or an HTML text: no page links, no page script, no progress bar. Its
// navigation title is the screen's title.
class NewsDetailController : public ViewController, public WebViewDelegate {
public:
    std::string className() const override { return "NewsDetailController"; }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }

    const std::shared_ptr<WebView>& webView() const { return webView_; }

    // The view of the interface file "NewsDetailController": a web view filling the screen.
    void loadView() override;
    // Loads the address when it is longer than 10 characters, otherwise the content as HTML.
    void viewDidLoad() override;

private:
    std::optional<std::string> url_, content_;
    std::shared_ptr<WebView> webView_;
};

}  // namespace norvi
