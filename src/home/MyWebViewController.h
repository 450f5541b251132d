#pragma once

#include <optional>
#include <string>

#include "home/WebBrowserScreen.h"

namespace norvi {

class Advs;

// The general in-app browser: a web address (url) or, without one, an HTML text (content), titled with
// titleStr. Its bar has a back button (page back, else close) and a close button. Page links go through
// the link router.
class MyWebViewController : public WebBrowserScreen {
public:
    std::string className() const override { return "MyWebViewController"; }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

    // The view of the interface file "MyWebViewController": a web view filling the screen.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // One page back when the page can go back, otherwise closeAction.
    void backAction();
    // Leaves the navigation stack, animated.
    void closeAction();

    // The page link's type and id read as numbers; the router decides the screen.
    void goDetail(const std::string& type, const std::string& detailId) override;
    // Pushes the router's screen for the link record, when it has one.
    void didSelect(const Advs& link);

private:
    std::optional<std::string> url_, content_, titleStr_;
};

}  // namespace norvi
