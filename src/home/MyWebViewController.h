#pragma once

#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The general in-app browser.
class MyWebViewController : public ViewController {
public:
    std::string className() const override { return "MyWebViewController"; }
    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> v) { url_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

private:
    std::optional<std::string> url_, content_, titleStr_;
};

}  // namespace norvi
