#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The browser of one of the shell's web tabs. For now it holds the address and title the shell sets on
// it; loading and the page bridge come with the tab browsers.
class MyWebViewController3 : public ViewController {
public:
    std::string className() const override { return "MyWebViewController3"; }

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(const std::string& title) { titleStr_ = title; }

private:
    std::string url_;
    std::string titleStr_;
};

}  // namespace norvi
