#pragma once

#include <optional>
#include <string>

#include "home/WebBrowserScreen.h"

namespace norvi {

// The affiliate shop browser: a web address (urlStr) or an HTML text (contentStr), titled with titleStr.
// Its page links use codes of its own:
//   "0" / "1"  GoodsDetailController, goodId = id text, type 0 / 1
//   "2"        MerchantDetailsController, merchantId = the id's number
//   "3"        EventDetailController, event_id = the id's number
//   "4"        YouhuiDetailController, youhuiId = id text
// Any other type text (compared exactly) opens nothing.
class MyWebController : public WebBrowserScreen {
public:
    std::string className() const override { return "MyWebController"; }
    const std::optional<std::string>& urlStr() const { return urlStr_; }
    void setUrlStr(std::optional<std::string> v) { urlStr_ = std::move(v); }
    const std::optional<std::string>& contentStr() const { return contentStr_; }
    void setContentStr(std::optional<std::string> v) { contentStr_ = std::move(v); }
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

    void viewDidLoad() override;
    void goDetail(const std::string& type, const std::string& detailId) override;

private:
    std::optional<std::string> urlStr_, contentStr_, titleStr_;
};

}  // namespace norvi
