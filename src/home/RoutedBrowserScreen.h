#pragma once

#include <optional>
#include <string>

#include "home/WebBrowserScreen.h"

namespace norvi {

class Advs;

// A bridged browser of a web address (url) or, without one, an HTML text (content), titled with titleStr,
// whose page links open the link router's screens.
class RoutedBrowserScreen : public WebBrowserScreen {
public:
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

    // The page link's type and id read as numbers; the router decides the screen.
    void goDetail(const std::string& type, const std::string& detailId) override;
    // Pushes the router's screen for the link record, when it has one.
    void didSelect(const Advs& link);

private:
    std::optional<std::string> url_, content_, titleStr_;
};

}  // namespace norvi
